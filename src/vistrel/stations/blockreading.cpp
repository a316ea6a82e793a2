// Copyright (c) Vistrel developers
#include "stations/blockreading.h"

#include <utility>

namespace {
// Turns the block values of one station into a method, a state and the time of the last command.
// read() picks the station's entries out of the value map and copies them as text; state() and
// lastSentText() work on those copies alone, so they need no map and can be called in either
// order. Stamps stay text until they are compared or shown.
constexpr int stampLength = 14;
// Where the parts of a stamp "yyyyMMddhhmmss" begin.
constexpr int yearAt = 0;
constexpr int monthAt = 4;
constexpr int dayAt = 6;
constexpr int hourAt = 8;
constexpr int minuteAt = 10;
constexpr int secondAt = 12;
constexpr int yearDigits = 4;
constexpr int partDigits = 2;
const QString error = QStringLiteral("ERR");

// Empty text and text that is no number give 0, so a missing stamp counts as not set. The result
// has 64 bits because a stamp of fourteen digits does not fit in 32.
qint64 number(const QString &text)
{
    return text.toLongLong(nullptr, 10);
}

/// "yyyyMMddhhmmss" as "dd-MM-yyyy hh:mm:ss", digit by digit (no date check: the server's
/// text is shown as it is).
QString stampText(const QString &stamp)
{
    const auto part = [&stamp](int at) { return stamp.mid(at, partDigits); };
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(part(dayAt), part(monthAt), stamp.mid(yearAt, yearDigits), part(hourAt),
             part(minuteAt), part(secondAt));
}
} // namespace

BlockReading BlockReading::read(const QMap<QString, QString> &values, const QString &station)
{
    const QString prefix = station + QLatin1Char('.');
    const auto has = [&](const char *name) {
        return values.contains(prefix + QLatin1String(name));
    };
    const auto valueOf = [&](const char *name) {
        return values.value(prefix + QLatin1String(name));
    };

    bool single = true;
    bool blokStat = true;
    bool treg = true;
    BlockReading reading;
    // Stays "ERR" when each of the three state tags holds an error; otherwise the last one without
    // an error gives the value.
    reading.value = error;
    QString test;
    const std::pair<const char *, bool *> stateTags[] = {
        {"MRCBLOK.WAARDE", &single}, {"BLOKSTAT", &blokStat}, {"TREG_BLK_S_ACT", &treg}};
    for (const auto &[name, flag] : stateTags) {
        if (has(name))
            test = valueOf(name);
        if (test.contains(error))
            *flag = false;
        else
            reading.value = test;
    }
    // Without its command tags a station cannot be blocked by state tag.
    if (valueOf("SETBLOK").contains(error) || valueOf("RSTBLOK").contains(error))
        blokStat = treg = false;
    // The last match wins: a station with both MRCBLOK and TREG_BLK_S_ACT gets TREG_BLK_S_ACT as
    // its method.
    if (single)
        reading.method = QStringLiteral("MRCBLOK");
    if (blokStat)
        reading.method = QStringLiteral("BLOKSTAT");
    if (treg)
        reading.method = QStringLiteral("TREG_BLK_S_ACT");

    reading.singleCommand = single;
    reading.available = single || blokStat || treg;
    // One command serves both ways, so both pairs of stamps are filled from the same two entries.
    if (single) {
        reading.blockRequested = reading.unblockRequested = valueOf("MRCBLOK.STAMPREQ");
        reading.blockSent = reading.unblockSent = valueOf("MRCBLOK.STAMPSND");
    } else if (reading.available) {
        reading.blockRequested = valueOf("SETBLOK.STAMPREQ");
        reading.blockSent = valueOf("SETBLOK.STAMPSND");
        reading.unblockRequested = valueOf("RSTBLOK.STAMPREQ");
        reading.unblockSent = valueOf("RSTBLOK.STAMPSND");
    }
    return reading;
}

// The sign of the value chooses between blocked and ready, and a request stamp above 0 makes it a
// change under way: value "1" gives Blocked without request stamps and ToBlocked with one. A
// negative value gives Unchanged.
BlockReading::State BlockReading::state() const
{
    const qint64 state = number(value);
    const bool requested = number(blockRequested) > 0 || number(unblockRequested) > 0;
    if (state > 0)
        return requested ? State::ToBlocked : State::Blocked;
    if (state == 0)
        return requested ? State::ToReady : State::Ready;
    return State::Unchanged;
}

QString BlockReading::lastSentText(const QString &timeOut) const
{
    // Stamps run from year to second, so the larger number is the later command. An empty stamp
    // counts as 0 and loses to a real one; equal stamps choose unblock.
    const bool block = singleCommand || number(unblockSent) < number(blockSent);
    const QString &sent = block ? blockSent : unblockSent;
    const QString &requested = block ? blockRequested : unblockRequested;
    if (sent.size() != stampLength)
        return {};
    return sent == requested ? timeOut : stampText(sent);
}

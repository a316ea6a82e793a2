// Copyright (c) Vistrel developers
#include "analysis/analysishistory.h"

#include <QDateTime>
#include <QVector>

#include <algorithm>

namespace {
// Turns the server's trend and alarm answers into sorted histories and finds what holds at a
// moment of the replayed period. Both kinds of answer go through a RunningStamp, which carries the
// stamp from record to record and gives it as a number. Trend stamps are rounded to the step,
// alarm stamps are not. The step has to be set before trend data is added, because samples already
// stored are not rounded again. Alarm states come from replaying the stored events from the first
// one up to the moment asked for.
constexpr int stampLength = 14;
/// A stamp part this long or longer leaves the running stamp as it was.
constexpr int wholeStampLimit = 15;
/// A running stamp must be longer than this before it counts.
constexpr int shortestStamp = 11;
constexpr int minuteAt = 10;
constexpr int secondAt = 12;
constexpr int alarmFieldCount = 5;
constexpr int stateFieldCount = 4;
constexpr int decimalBase = 10;

// The state word's bits.
constexpr int activeBit = 1;
constexpr int raisedBit = 2;
constexpr int closedBit = 4;

/// The running stamp of one answer: up to 14 characters, replaced from the end by short parts.
struct RunningStamp
{
    QChar digits[stampLength];
    int size = 0;

    // The new part lies over the tail: after "20240105101500" the part "3000" gives
    // "20240105103000". With size and length both at most 14 the result cannot pass the end of
    // digits, and an empty part changes nothing.
    void replaceEnd(const QStringRef &part)
    {
        const int length = part.size();
        if (length >= wholeStampLimit)
            return;
        const int keep = std::max(0, size - length);
        std::copy(part.begin(), part.end(), digits + keep);
        size = keep + length;
    }

    /// The minute rounded down to the step and the seconds made 0.
    bool roundTo(int step)
    {
        // Positions 10 and 11 are read unchecked, so the caller first makes sure that size is
        // above 11.
        const int tens = digits[minuteAt].digitValue();
        const int ones = digits[minuteAt + 1].digitValue();
        if (tens < 0 || ones < 0)
            return false;
        // Integer division drops the remainder: with a step of 15, minute 47 gives 47 / 15 * 15 =
        // 45. The count starts again each hour, so a step of 7 ends at 56. The step must not be 0,
        // which setStep sees to.
        const int minute = (tens * decimalBase + ones) / step * step;
        digits[minuteAt] = QChar(u'0' + minute / decimalBase);
        digits[minuteAt + 1] = QChar(u'0' + minute % decimalBase);
        digits[secondAt] = digits[secondAt + 1] = QChar(u'0');
        // A stamp of 12 or 13 characters becomes whole here, as its seconds have just been filled
        // in.
        size = stampLength;
        return true;
    }

    /// The 14 digits as a number; -1 when the stamp is shorter or holds anything else.
    qint64 number() const
    {
        if (size != stampLength)
            return -1;
        qint64 value = 0;
        for (const QChar digit : digits) {
            const int d = digit.digitValue();
            if (d < 0)
                return -1;
            value = value * decimalBase + d;
        }
        return value;
    }
};

bool sampleBefore(const AnalysisHistory::Sample &sample, qint64 stamp)
{
    return sample.stamp < stamp;
}

QString stampText(qint64 stamp)
{
    return QStringLiteral("%1").arg(stamp, stampLength, decimalBase, QLatin1Char('0'));
}
} // namespace

qint64 AnalysisHistory::stampOf(const QDateTime &moment)
{
    if (!moment.isValid())
        return -1;
    const QDate date = moment.date();
    const QTime time = moment.time();
    constexpr qint64 hundred = 100;
    // The number grows by two digits at a time: 2024, 202401, 20240105 and so on to
    // 20240105103000. Such numbers sort like the moments, but their difference is no length of
    // time.
    return ((((qint64(date.year()) * hundred + date.month()) * hundred + date.day()) * hundred +
             time.hour()) * hundred + time.minute()) * hundred + time.second();
}

QString AnalysisHistory::addTrendData(const QByteArray &bytes)
{
    const QString text = QString::fromLatin1(bytes);
    const int firstSemicolon = text.indexOf(QLatin1Char(';'));
    if (firstSemicolon <= 0)
        return QString();
    const QString tag = text.left(firstSemicolon);
    // Creates the entry at once, so a tag whose answer holds no usable record still shows up in
    // tags(). A further answer for the same tag adds to its samples.
    Samples &samples = m_tags[tag];
    RunningStamp running;
    int start = firstSemicolon + 1;
    const int size = text.size();
    while (start <= size) {
        int end = text.indexOf(QLatin1Char(';'), start);
        if (end < 0)
            end = size;
        const QStringRef record(&text, start, end - start);
        start = end + 1;
        const int bar = record.indexOf(QLatin1Char('|'));
        if (bar <= 0)
            continue;
        // Runs before the checks below, so a record that is then skipped still moves the stamp for
        // the next ones. Rounding changes the running stamp too, so a later short part replaces
        // the end of the rounded digits.
        running.replaceEnd(record.left(bar));
        if (running.size <= shortestStamp || !running.roundTo(m_step))
            continue;
        const qint64 stamp = running.number();
        if (stamp < 0)
            continue;
        QString value = record.mid(bar + 1).toString();
        // Answers come in time order: appending is the common case.
        if (samples.empty() || samples.back().stamp < stamp) {
            samples.push_back({stamp, std::move(value)});
            continue;
        }
        // Reached for an earlier or an equal stamp. With a step of 15, values of 10:46 and 10:52
        // both fall on 10:45, and the one read later stays.
        auto at = std::lower_bound(samples.begin(), samples.end(), stamp, sampleBefore);
        if (at != samples.end() && at->stamp == stamp)
            at->value = std::move(value);
        else
            samples.insert(at, {stamp, std::move(value)});
    }
    return tag;
}

QVector<QPair<QString, QString>> AnalysisHistory::metaTagValues(const QByteArray &bytes)
{
    QVector<QPair<QString, QString>> values;
    const QString text = QString::fromLatin1(bytes);
    for (const QStringRef &record : text.splitRef(QLatin1Char(';'))) {
        const int bar = record.indexOf(QLatin1Char('|'));
        if (bar > 0)
            values.append({record.left(bar).toString(), record.mid(bar + 1).toString()});
    }
    return values;
}

const AnalysisHistory::Samples &AnalysisHistory::samples(const QString &tag) const
{
    // Static, so that the reference returned for an unknown tag outlives the call.
    static const Samples none;
    const auto found = m_tags.constFind(tag);
    return found == m_tags.cend() ? none : *found;
}

void AnalysisHistory::clearSamples()
{
    for (Samples &samples : m_tags)
        samples.clear();
}

// The pointer leads into the stored sample, so it holds only until the samples change.
const QString *AnalysisHistory::valueAt(const QString &tag, qint64 at, qint64 begin) const
{
    const auto found = m_tags.constFind(tag);
    if (found == m_tags.cend())
        return nullptr;
    const Samples &samples = *found;
    // The first sample after `at`; the one before it is valid at `at`.
    auto after = std::upper_bound(samples.begin(), samples.end(), at,
                                  [](qint64 stamp, const Sample &sample) {
                                      return stamp < sample.stamp;
                                  });
    if (after == samples.begin())
        return nullptr;
    const Sample &valid = *(after - 1);
    // With samples at 10:15 and 10:30, asking for 10:20 gives the one of 10:15, unless begin lies
    // after 10:15.
    return valid.stamp >= begin ? &valid.value : nullptr;
}

void AnalysisHistory::forEachValueAt(
    qint64 at, qint64 begin,
    const std::function<void(const QString &, const QString &)> &apply) const
{
    for (auto it = m_tags.cbegin(); it != m_tags.cend(); ++it) {
        if (const QString *value = valueAt(it.key(), at, begin))
            apply(it.key(), *value);
    }
}

void AnalysisHistory::forEachEarliest(
    const std::function<void(const QString &, const QString &)> &apply) const
{
    for (auto it = m_tags.cbegin(); it != m_tags.cend(); ++it) {
        if (!it->empty())
            apply(it.key(), it->front().value);
    }
}

void AnalysisHistory::setAlarmEvents(const QByteArray &bytes,
                                     const std::function<QString(const QString &)> &stationName)
{
    const QString text = QString::fromLatin1(bytes);
    if (text.isEmpty())
        return;
    // An answer that is not empty clears the old alarms even when none of its records can be used.
    m_alarmStates.clear();
    m_alarmEvents.clear();
    RunningStamp running;
    for (const QStringRef &record : text.splitRef(QLatin1Char(';'))) {
        const QVector<QStringRef> fields = record.split(QLatin1Char('|'));
        if (fields.size() < alarmFieldCount)
            continue;
        running.replaceEnd(fields.at(0));
        const QString alarm = fields.at(1).toString();
        // Nothing fills up the seconds here, so number() gives -1 for a stamp of 12 or 13
        // characters and the record is left out.
        const qint64 stamp = running.number();
        if (running.size <= shortestStamp || alarm.isEmpty() || stamp < 0)
            continue;
        QString station = fields.at(2).toString();
        if (stationName) {
            const QString name = stationName(station);
            if (!name.isEmpty())
                station = name;
        }
        // The answer's order of station, text, code becomes code, station, text, which
        // computeAlarmStates reads by position.
        const QString event = alarm + QLatin1Char('|') + fields.at(4) + QLatin1Char('|') +
                              station + QLatin1Char('|') + fields.at(3);
        // Events of one stamp keep their order of arrival.
        const auto at = std::upper_bound(
            m_alarmEvents.begin(), m_alarmEvents.end(), stamp,
            [](qint64 value, const std::pair<qint64, QString> &entry) {
                return value < entry.first;
            });
        m_alarmEvents.insert(at, {stamp, event});
        if (!m_alarmStates.contains(alarm))
            m_alarmStates.insert(alarm, QStringLiteral("0"));
    }
}

const QMap<QString, QString> &AnalysisHistory::computeAlarmStates(const QDateTime &at)
{
    const qint64 now = stampOf(at);
    if (now < 0)
        return m_alarmStates;
    // Each call replays from empty states, so the moment may also lie before that of the last
    // call.
    for (QString &state : m_alarmStates)
        state.clear();
    for (const auto &[stamp, event] : m_alarmEvents) {
        // The events ascend by stamp, so the first later one ends the replay.
        if (stamp > now)
            break;
        const QStringList fields = event.split(QLatin1Char('|'));
        if (fields.size() < stateFieldCount)
            continue;
        const auto entry = m_alarmStates.find(fields.at(0));
        if (entry == m_alarmStates.end())
            continue;
        const int bar = entry->indexOf(QLatin1Char('|'));
        // The word left by this alarm's previous event is read back from the front of its state;
        // an empty state counts as 0.
        int word = bar > 0 ? entry->leftRef(bar).toInt() : 0;
        // Codes 1, 2, 0, 2 in turn give the words 3, 7, 6 and 0: code 2 or 3 adds the closed bit
        // only while the active bit is set, and otherwise wipes the word.
        switch (fields.at(1).toInt()) {
        case 0:
            word = (word & ~activeBit) | raisedBit;
            break;
        case 1:
            word |= activeBit | raisedBit;
            break;
        case 2:
        case 3:
            word = (word & activeBit) ? word | raisedBit | closedBit : 0;
            break;
        // Other codes keep the word, yet the event's stamp, station and text still replace the old
        // ones below.
        default:
            break;
        }
        *entry = QString::number(word) + QLatin1Char('|') + stampText(stamp) + QLatin1Char('|') +
                 fields.at(2) + QLatin1Char('|') + fields.at(3);
    }
    return m_alarmStates;
}

// Copyright (c) Vistrel developers
#include "demonetwork.h"
#include "demoshared.h"

namespace {
// Levels in metres: a pump starts above the first, the second pump joins above the second, both
// stop below the third; above the fourth the station is in alarm.
constexpr double startLevel = 1.50;
constexpr double secondPumpLevel = 1.70;
constexpr double stopLevel = 0.90;
constexpr double alarmLevel = 1.80;
// Also the upper limit of the inflow, so a single running pump is enough to keep the level from
// rising.
constexpr double pumpDrain = 0.06;    ///< metres per step per running pump
// Also the lower limit of the inflow, so the level keeps climbing while both pumps stand still.
constexpr double inflowWobble = 0.01; ///< largest random change of the inflow per step
constexpr double flowPerPump = 450.0; ///< cubic metres per hour
constexpr int flowNoise = 20;
// A fixed seed repeats the same run at each start, as long as the calls that draw numbers come in
// the same order. Switching a pump by hand draws one for the flow and so shifts what follows.
constexpr quint32 seed = 6178;
constexpr double faultChance = 0.04; ///< per station and step
constexpr int shortestFault = 4;     ///< steps
constexpr int longestFault = 12;

// Field codes of the station field tags ("L" and station number × 10000 + code).
constexpr int alarmTotalCode = 30;
constexpr int lineStateCode = 15;
constexpr int historyCode = 22;
constexpr int stationCommunicationCode = 26;
constexpr int remoteCode = 27;
constexpr int connectionRequestCode = 12;

QString fieldTag(int station, int code)
{
    // A code has to stay below the factor, or it would run into the references of the next
    // station.
    return QStringLiteral("L%1").arg(station * demoshared::fieldFactor + code);
}

QString statusTag(int station, const char *key)
{
    // The number is padded to three digits, as in COM.002.STAT; stationOf reads it back from the
    // second part.
    return QStringLiteral("COM.%1.%2")
        .arg(station, 3, 10, QLatin1Char('0'))
        .arg(QLatin1String(key));
}

QString processTag(int station, const char *key)
{
    return QStringLiteral("%1.%2").arg(station, 3, 10, QLatin1Char('0')).arg(QLatin1String(key));
}

QString decimalText(double value)
{
    // set compares these texts, so a change too small to show in two decimals is not reported.
    return QString::number(value, 'f', 2);
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

// Tags are keyed by the station number, so names and references stay valid and no tag change
// arises. The new name and group show up when treePayload is next built.
bool DemoNetwork::setStationNaming(int number, const QString &name, const QString &group)
{
    for (Station &station : m_stations) {
        if (station.number != number)
            continue;
        station.name = name;
        station.group = group;
        return true;
    }
    return false;
}

DemoNetwork::DemoNetwork()
    : m_random(seed)
{
    // Groups are folder paths: two polders inside "Polders", and the sewage at the top.
    m_stations = {
        {1, QStringLiteral("Gemaal Noorderpolder"), QStringLiteral("Polders|Noord"),
         QStringLiteral("NRD"), 51.812, 4.598, 1.20, 0.030, false, false,
         QStringLiteral("GEMAAL001.svg|Overzicht"), 0},
        {2, QStringLiteral("Gemaal Oosterkade"), QStringLiteral("Polders|Noord"),
         QStringLiteral("OKD"), 51.798, 4.671, 1.45, 0.045, false, false,
         QStringLiteral("GEMAAL002.svg|Overzicht"), 0},
        {3, QStringLiteral("Gemaal Zuiderdijk"), QStringLiteral("Polders|Zuid"),
         QStringLiteral("ZDK"), 51.751, 4.589, 1.00, 0.025, false, false,
         QStringLiteral("GEMAAL003.svg|Overzicht"), 0},
        {4, QStringLiteral("Rioolgemaal Havenweg"), QStringLiteral("Riolering"),
         QStringLiteral("HVW"), 51.742, 4.664, 1.60, 0.055, true, false,
         QStringLiteral("GEMAAL004.svg|Overzicht"), 0},
    };
    int next = 1;
    // The tags must be added before publish runs: set would otherwise create them without a
    // reference.
    for (const Station &station : qAsConst(m_stations)) {
        const int n = station.number;
        addTag(statusTag(n, "ALTVTOT"), fieldTag(n, alarmTotalCode), QString());
        addTag(statusTag(n, "STAT"), fieldTag(n, lineStateCode), QStringLiteral("0"));
        addTag(statusTag(n, "HIST"), fieldTag(n, historyCode), QStringLiteral("0"));
        addTag(statusTag(n, "STCOM"), fieldTag(n, stationCommunicationCode), QStringLiteral("0"));
        addTag(statusTag(n, "RM"), fieldTag(n, remoteCode), QStringLiteral("0"));
        addTag(statusTag(n, "AVB"), fieldTag(n, connectionRequestCode), QStringLiteral("0"));
        // The T numbers run on across the stations, four each: T1 to T4 for station 1, T5 for
        // 002.NIVEAU. Another key in this list would renumber the tags of later stations.
        for (const char *key : {"NIVEAU", "DEBIET", "P1", "P2"})
            addTag(processTag(n, key), QStringLiteral("T%1").arg(next++), QString());
        // The running state of the pumps, which the map's station markers show.
        addTag(processTag(n, "P1RUN"), QStringLiteral("R%1").arg(n * 10 + 1), QString());
        addTag(processTag(n, "P2RUN"), QStringLiteral("R%1").arg(n * 10 + 2), QString());
        // Fills the process tags and the alarm total, which were added empty. With no list given,
        // these first values are not reported as changes.
        publish(station, nullptr);
    }
}

void DemoNetwork::addTag(const QString &name, const QString &reference, const QString &value)
{
    m_tags.insert(name, {reference, value});
}

QByteArray DemoNetwork::treePayload(const QStringList &sharedTrends) const
{
    const QString none = QStringLiteral("0");
    const QString one = QStringLiteral("1");
    // The reader finds its way by position: a count precedes the trends and the stations, and each
    // station takes exactly 16 tokens. A field added or left out shifts all that follow.
    QStringList tokens{QString::number(sharedTrends.size())};
    tokens += sharedTrends;
    tokens.append(QString::number(m_stations.size()));
    for (const Station &station : m_stations) {
        const QString number = QString::number(station.number);
        tokens << station.name << station.group << number << number << station.label
               << QString::number(station.latitude, 'f', 6)
               << QString::number(station.longitude, 'f', 6) << one << station.picture << none
               << none << m_tags.value(statusTag(station.number, "ALTVTOT")).reference
               << m_tags.value(statusTag(station.number, "ALTVTOT")).value
               << m_tags.value(statusTag(station.number, "STAT")).reference << none << none;
    }
    tokens.append(none); // no shared report configurations
    // Picture path lines: a picture of the group "Polders" and a second picture of station 2.
    tokens << QStringLiteral("G001_Polders|Overzicht polders.svg")
           << QStringLiteral("G001_Polders|G002_Noord|002|Pompkelder.tof");
    return tokens.join(QLatin1Char(';')).toLatin1();
}

QByteArray DemoNetwork::extraStationInfo() const
{
    // Four stations give "1;1{}2;1{}3;1{}4;1".
    QStringList parts;
    for (const Station &station : m_stations)
        parts.append(QString::number(station.number) + QLatin1String(";1"));
    return parts.join(QLatin1String("{}")).toLatin1();
}

QStringList DemoNetwork::subscribe(const QStringList &names) const
{
    QStringList answer;
    for (const QString &name : names) {
        const auto tag = m_tags.constFind(name);
        // An unknown name X gives "X|X|", while a held one gives, for instance, "001.P1|T3|0".
        if (tag == m_tags.cend())
            answer.append(name + QLatin1Char('|') + name + QLatin1Char('|'));
        else
            answer.append(name + QLatin1Char('|') + tag->reference + QLatin1Char('|') + tag->value);
    }
    return answer;
}

QString DemoNetwork::value(const QString &name) const
{
    return m_tags.value(name).value;
}

QStringList DemoNetwork::step()
{
    QStringList changes;
    for (Station &station : m_stations) {
        // generateDouble gives 0 up to but not including 1, so the wobble lies between -0.01 and
        // 0.01.
        const double wobble = (m_random.generateDouble() * 2.0 - 1.0) * inflowWobble;
        station.inflow = qBound(inflowWobble, station.inflow + wobble, pumpDrain);
        // Counted before the switching below, so a pump that starts or stops now affects the level
        // from the next step on.
        const int running = int(station.pump1) + int(station.pump2);
        station.level = qMax(0.0, station.level + station.inflow - running * pumpDrain);
        if (station.level >= startLevel)
            station.pump1 = true;
        if (station.level >= secondPumpLevel)
            station.pump2 = true;
        // Between the stop and start levels the pumps keep their state, which prevents constant
        // switching. A pump started at 1.52 with an inflow of 0.03 brings the level to 1.49 and
        // runs on down to 0.90.
        if (station.level <= stopLevel)
            station.pump1 = station.pump2 = false;
        // The upper bound of bounded is exclusive, hence the + 1 for 4 to 12 steps. A fault drawn
        // as 4 is published with 4, 3, 2 and 1 left and clears at 0; that step draws no new fault.
        if (station.faultSteps > 0)
            --station.faultSteps;
        else if (m_random.generateDouble() < faultChance)
            station.faultSteps = m_random.bounded(shortestFault, longestFault + 1);
        publish(station, &changes);
    }
    return changes;
}

QString DemoNetwork::nameOf(const QString &reference) const
{
    // Tags are sorted by name, not reference, so this walks through them all until one fits.
    for (auto it = m_tags.cbegin(); it != m_tags.cend(); ++it) {
        if (it->reference == reference)
            return it.key();
    }
    return QString();
}

int DemoNetwork::stationOf(const QString &nameOrReference) const
{
    // A name wins over a reference. Text that is neither becomes empty, splits into a single part
    // and gives 0.
    const QString name = holds(nameOrReference) ? nameOrReference : nameOf(nameOrReference);
    // "NNN.KEY" for the process tags, "COM.NNN.KEY" for the status tags.
    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() < 2)
        return 0;
    return (parts.first() == QLatin1String("COM") ? parts.at(1) : parts.first()).toInt();
}

// Only the tag changes, not the station behind it. Tags that publish writes, such as 001.NIVEAU or
// 001.P1, return to the station's state at the next step; others, such as COM.001.STAT, keep the
// value.
QStringList DemoNetwork::setValue(const QString &name, const QString &value)
{
    QStringList changes;
    if (m_tags.contains(name))
        set(name, value, &changes);
    return changes;
}

bool DemoNetwork::names(const QString &nameOrReference, const QString &name) const
{
    return nameOrReference == name || nameOrReference == m_tags.value(name).reference;
}

QStringList DemoNetwork::applyPumpSetpoints(const QStringList &items)
{
    QStringList changes;
    for (const QString &item : items) {
        const QString tag = item.section(QLatin1Char('|'), 0, 0);
        // Exactly "1" switches on; any other value, or none, switches off.
        const bool on = item.section(QLatin1Char('|'), 1) == QLatin1String("1");
        for (Station &station : m_stations) {
            if (names(tag, processTag(station.number, "P1")))
                station.pump1 = on;
            else if (names(tag, processTag(station.number, "P2")))
                station.pump2 = on;
            else
                continue;
            // Published at once, so the answer carries the pump's tags and the new flow without
            // waiting for a step. A pump switched off at or above the start level is started again
            // by the next step.
            publish(station, &changes);
        }
    }
    return changes;
}

void DemoNetwork::publish(const Station &station, QStringList *changes)
{
    const int n = station.number;
    const int running = int(station.pump1) + int(station.pump2);
    const double flow =
        running == 0 ? 0.0 : running * flowPerPump + m_random.bounded(-flowNoise, flowNoise);
    set(processTag(n, "NIVEAU"), decimalText(station.level), changes);
    set(processTag(n, "DEBIET"), decimalText(flow), changes);
    set(processTag(n, "P1"), flag(station.pump1), changes);
    set(processTag(n, "P2"), flag(station.pump2), changes);
    set(processTag(n, "P1RUN"), flag(station.pump1), changes);
    set(processTag(n, "P2RUN"), flag(station.pump2), changes);
    // Ranges from 0 to 2: a level of 1.85 during a pump fault gives 2.
    const int alarms = int(station.level >= alarmLevel) + int(station.faultSteps > 0);
    set(statusTag(n, "ALTVTOT"), QString::number(alarms), changes);
}

void DemoNetwork::set(const QString &name, const QString &value, QStringList *changes)
{
    // The operator[] inserts a missing name, so callers pass only names that are already held;
    // setValue checks this first.
    Tag &tag = m_tags[name];
    if (tag.value == value)
        return;
    tag.value = value;
    // Raw and actual value are the same here and the history field stays empty, as in
    // "T1|1.23|1.23|".
    if (changes)
        changes->append(tag.reference + QLatin1Char('|') + value + QLatin1Char('|') + value +
                        QLatin1Char('|'));
}

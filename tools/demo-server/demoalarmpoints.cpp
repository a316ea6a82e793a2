// Copyright (c) Vistrel developers
#include "demoalarmpoints.h"

#include "core/clock.h"

namespace {

// Neither separator is escaped anywhere, so a text that goes into an answer must hold no ";" or
// "|", or the fields after it shift.
const QChar recordSeparator = QLatin1Char(';');
const QChar fieldSeparator = QLatin1Char('|');
// Fixed width with the largest unit first, so comparing two such hours as text orders them in
// time; isSuspended() relies on this.
const QString hourFormat = QStringLiteral("yyyyMMddHH");
constexpr int decimalBase = 10;
// A reference is the station number times this plus the alarm's number: the sixth kind of station
// 4 is 406. References stay unique while there are fewer than 100 kinds.
constexpr int referencesPerStation = 100;
constexpr int standingSuspensionHours = 6;
/// The stations whose send button follows their connection.
constexpr int firstFollowingStation = 3;

/// The alarms every demo station can raise, as the register names them (its alarm id).
const struct
{
    // The id links a point to the register's alarms, so it must match the ids used there letter
    // for letter. The order of the rows sets each alarm's number and reference.
    const char *alarmId;
    const char *text;
    const char *code;
    const char *description;
} kinds[] = {
    {"NIV-HOOG", "Niveau hoog", "A", "Waterniveau boven de alarmgrens"},
    {"P1-STOR", "Storing pomp 1", "B", "Pomp 1 in storing"},
    {"P2-STOR", "Storing pomp 2", "B", "Pomp 2 in storing"},
    {"DEUR", "Deur pompkelder", "C", "Deur pompkelder open"},
    {"COMM", "Communicatiestoring", "B", "Geen verbinding met het onderstation"},
    {"STROOM", "Stroomstoring", "A", "Netspanning weggevallen"},
    {"NIV-LAAG", "Niveau laag", "D", "Waterniveau onder de droogloopgrens"},
};

/// The digit a stored list keeps for a code.
QString levelOf(const QString &code)
{
    // A code outside these four, such as H or an empty one, gets level 0.
    static const QMap<QString, QString> levels = {{QStringLiteral("D"), QStringLiteral("1")},
                                                  {QStringLiteral("C"), QStringLiteral("2")},
                                                  {QStringLiteral("B"), QStringLiteral("3")},
                                                  {QStringLiteral("A"), QStringLiteral("4")}};
    return levels.value(code, QStringLiteral("0"));
}

/// "yyyyMMddHH" as a date and an hour of the day (never through local time).
bool isHour(const QString &hour)
{
    // A text shorter than nine characters leaves no hour digits, so toInt() fails. "2024010124"
    // fails on hour 24 and "2024023012" on the date.
    constexpr int length = 10;
    constexpr int dateLength = 8;
    constexpr int lastHour = 23;
    bool ok = false;
    const int hourOfDay = hour.mid(dateLength).toInt(&ok, decimalBase);
    return hour.size() == length && ok && hourOfDay >= 0 && hourOfDay <= lastHour &&
           QDate::fromString(hour.left(dateLength), QStringLiteral("yyyyMMdd")).isValid();
}

// The size test is needed because contains() also accepts an empty text and a run such as "AB".
bool isCode(const QString &code)
{
    return code.size() == 1 && QStringLiteral("ABCDH").contains(code);
}

} // namespace

// Builds a station's points first, since codesOf() reads them to make the stored lists. The points
// are not added to afterwards; later calls change only their code and hour.
DemoAlarmPoints::DemoAlarmPoints(const DemoNetwork &network)
{
    const QDateTime now = Clock::instance().now();
    for (const DemoNetwork::Station &station : network.stations()) {
        int number = 1;
        for (const auto &kind : kinds) {
            Point point;
            point.station = station.number;
            point.reference =
                QString::number(station.number * referencesPerStation + number);
            point.alarmId = QLatin1String(kind.alarmId);
            // Incremented only here, after the reference was made from the same number, so that
            // both agree.
            point.number = QString::number(number++);
            point.text = QLatin1String(kind.text);
            point.code = QLatin1String(kind.code);
            point.description = QLatin1String(kind.description);
            m_points.append(point);
        }
        // Two stored lists each: the priorities as they stand, and a winter list in which the
        // low level and the door matter more.
        QMap<QString, QString> standard = codesOf(station.number);
        // A copy: the changes below leave the standard list as it is.
        QMap<QString, QString> winter = standard;
        // The points of the stations handled before are in here too, hence the test on the
        // station.
        for (const Point &point : qAsConst(m_points)) {
            if (point.station != station.number)
                continue;
            // The low level goes from D to A (level 1 to 4) and the door from C to B (level 2 to
            // 3).
            if (point.alarmId == QLatin1String("NIV-LAAG"))
                winter.insert(point.reference, QStringLiteral("A"));
            else if (point.alarmId == QLatin1String("DEUR"))
                winter.insert(point.reference, QStringLiteral("B"));
        }
        m_lists[station.number].insert(QStringLiteral("Standaard"), standard);
        m_lists[station.number].insert(QStringLiteral("Winter"), winter);
    }
    // The register's standing power failure of station 4 is suspended for a few hours.
    constexpr int suspendedStation = 4;
    for (Point &point : m_points) {
        // A start at 10:20 gives the hour 16, so the suspension holds until 16:59 has passed.
        if (point.station == suspendedStation && point.alarmId == QLatin1String("STROOM"))
            point.hour = now.addSecs(standingSuspensionHours * 3600).toString(hourFormat);
    }
}

// Gives a pointer into the points so that callers can change them in place; nullptr for an unknown
// reference.
DemoAlarmPoints::Point *DemoAlarmPoints::point(const QString &reference)
{
    for (Point &candidate : m_points) {
        if (candidate.reference == reference)
            return &candidate;
    }
    return nullptr;
}

const DemoAlarmPoints::Point *DemoAlarmPoints::point(int station, const QString &alarmId) const
{
    for (const Point &candidate : m_points) {
        if (candidate.station == station && candidate.alarmId == alarmId)
            return &candidate;
    }
    return nullptr;
}

// An empty map means that the station has no points; send() and store() use it to turn down such a
// station.
QMap<QString, QString> DemoAlarmPoints::codesOf(int station) const
{
    QMap<QString, QString> codes;
    for (const Point &point : m_points) {
        if (point.station == station)
            codes.insert(point.reference, point.code);
    }
    return codes;
}

// Not a plain read: asking marks the station's pending sends as reported, without which step()
// does not finish them.
QByteArray DemoAlarmPoints::priorities(int station)
{
    int status = 0;
    for (PendingSend &pending : m_pending) {
        if (pending.station == station) {
            status = 2;
            pending.reported = true;
        }
    }
    // The four header records; the second is 2 while a send is pending, else 0. The last is 1 from
    // station 3 on.
    QStringList records{QStringLiteral("1"), QString::number(status), QStringLiteral("0"),
                        station >= firstFollowingStation ? QStringLiteral("1")
                                                         : QStringLiteral("0")};
    for (const Point &point : qAsConst(m_points)) {
        if (point.station == station)
            records.append(QStringList{point.reference, point.number, point.text, point.code,
                                       QString(), point.description, point.alarmId,
                                       QStringLiteral("1")}
                               .join(fieldSeparator));
    }
    return records.join(recordSeparator).toLatin1();
}

// Checks the list and queues it; the codes in force stay until step() applies the queued ones.
QString DemoAlarmPoints::send(const QStringList &list)
{
    if (list.isEmpty())
        return QStringLiteral("0");
    PendingSend pending;
    // A text that is not a number reads as 0 and is then looked up like any other station.
    pending.station = list.first().toInt(nullptr, decimalBase);
    const QMap<QString, QString> current = codesOf(pending.station);
    if (current.isEmpty())
        return QStringLiteral("0");
    bool changes = false;
    for (int i = 1; i < list.size(); ++i) {
        const QString reference = list.at(i).section(fieldSeparator, 0, 0);
        const QString code = list.at(i).section(fieldSeparator, 1, 1);
        // An unknown reference or code is passed over, and the rest of the list still counts.
        if (!current.contains(reference) || !isCode(code))
            continue;
        pending.codes.insert(reference, code);
        // Compared with the codes in force, not with those of a send that is still pending.
        changes = changes || current.value(reference) != code;
    }
    if (!changes)
        return QStringLiteral("1");
    pending.steps = pendingSteps;
    m_pending.append(pending);
    return QStringLiteral("2");
}

void DemoAlarmPoints::step()
{
    // Runs backwards so that removing an entry does not move those still to be visited.
    for (int i = m_pending.size() - 1; i >= 0; --i) {
        PendingSend &pending = m_pending[i];
        // With two steps, the first call leaves one and the second finishes the send if
        // priorities() has shown it. Otherwise it waits, and the first step after such an answer
        // finishes it.
        if (--pending.steps > 0 || !pending.reported)
            continue;
        for (auto it = pending.codes.cbegin(); it != pending.codes.cend(); ++it) {
            if (Point *target = point(it.key()))
                target->code = it.value();
        }
        m_pending.remove(i);
    }
}

// The map's keys come sorted by name, so a new station answers "Standaard;Winter"; one without
// lists answers an empty text.
QByteArray DemoAlarmPoints::listNames(int station) const
{
    return QStringList(m_lists.value(station).keys()).join(recordSeparator).toLatin1();
}

QByteArray DemoAlarmPoints::storedList(int station, const QString &name) const
{
    // value() yields an empty map for an unknown station or name and adds no entry, so the answer
    // is then empty.
    const QMap<QString, QString> codes = m_lists.value(station).value(name);
    QStringList records;
    for (const Point &point : m_points) {
        if (point.station == station && codes.contains(point.reference))
            records.append(point.alarmId + fieldSeparator + QLatin1Char('1') + fieldSeparator +
                           levelOf(codes.value(point.reference)));
    }
    return records.join(recordSeparator).toLatin1();
}

// Replaces a list of the same name. Codes are kept unchecked: storedList() gives level 0 for one
// it does not know and leaves out references without a point.
void DemoAlarmPoints::store(int station, const QString &name, const QStringList &list)
{
    if (name.isEmpty() || codesOf(station).isEmpty())
        return;
    QMap<QString, QString> codes;
    // Starts at 1 because the first item is the station, which the caller has already passed.
    for (int i = 1; i < list.size(); ++i)
        codes.insert(list.at(i).section(fieldSeparator, 0, 0),
                     list.at(i).section(fieldSeparator, 1, 1));
    m_lists[station].insert(name, codes);
}

QByteArray DemoAlarmPoints::suspensionList(int station) const
{
    QStringList records;
    int current = 0;
    for (const Point &point : m_points) {
        if (station >= 1 && point.station != station)
            continue;
        // A record with only the station number opens each group, as in "1;101|Niveau hoog|". This
        // needs the points of a station to stand together, as the constructor leaves them.
        if (point.station != current) {
            current = point.station;
            records.append(QString::number(current));
        }
        records.append(point.reference + fieldSeparator + point.text + fieldSeparator +
                       point.hour);
    }
    return records.join(recordSeparator).toLatin1();
}

// Each record is handled by itself, so a bad one does not stop the others. An empty hour lifts the
// suspension.
QByteArray DemoAlarmPoints::suspend(const QString &text)
{
    QStringList answers;
    const QStringList records = text.split(recordSeparator, Qt::SkipEmptyParts);
    for (const QString &record : records) {
        const QString reference = record.section(fieldSeparator, 0, 0);
        const QString hour = record.section(fieldSeparator, 1, 1);
        Point *target = point(reference);
        const bool readable = hour.isEmpty() || isHour(hour);
        // Answers "406||-2" for an hour that does not read and "999||0" for an unknown reference;
        // the point keeps its hour.
        if (!target || !readable) {
            answers.append(reference + fieldSeparator + fieldSeparator +
                           (target ? QStringLiteral("-2") : QStringLiteral("0")));
            continue;
        }
        target->hour = hour;
        answers.append(reference + fieldSeparator + hour + fieldSeparator + QLatin1Char('1'));
    }
    return answers.join(recordSeparator).toLatin1();
}

QString DemoAlarmPoints::priorityOf(int station, const QString &alarmId,
                                    const QString &fallback) const
{
    const Point *found = point(station, alarmId);
    return found ? found->code : fallback;
}

bool DemoAlarmPoints::isSuspended(int station, const QString &alarmId, const QDateTime &now) const
{
    // A passed hour is not cleared; it merely stops counting here and still shows in
    // suspensionList().
    const Point *found = point(station, alarmId);
    // Through the whole of the hour named, compared as text: no clock change moves it.
    return found && !found->hour.isEmpty() && now.toString(hourFormat) <= found->hour;
}

// Copyright (c) Vistrel developers
#include "demoalarmmonitor.h"
#include "demoshared.h"

#include "demoalarmpoints.h"
#include "demoalarmregister.h"
#include "demolisttext.h"

namespace {

// Matches the first six digits of an entry's stamp, which lets monthLog() select by prefix.
const QString monthFormat = QStringLiteral("yyyyMM");
/// The display reads an action code this long or longer as "sent to".
constexpr int sentToLength = 10;

// The states the monitor shows with their icons.
constexpr int notActive = 0;
constexpr int active = 1;
constexpr int comment = 2;

/// Read as date and time of day, so that a stamp in the hour the spring clock change skips
/// shows as its digits say.
QString shownMoment(const QString &stamp)
{
    constexpr int dateLength = 8;
    // "20240331023000" becomes "31-03-2024 02:30:00". A part that cannot be read comes out empty.
    return QDate::fromString(stamp.left(dateLength), QStringLiteral("yyyyMMdd"))
               .toString(QStringLiteral("dd-MM-yyyy")) +
           QLatin1Char(' ') +
           QTime::fromString(stamp.mid(dateLength), QStringLiteral("HHmmss"))
               .toString(QStringLiteral("HH:mm:ss"));
}

QString alarmName(const QString &description, const QString &alarmId)
{
    // Both texts are filled in by one call, so a percent sign in the description is not taken for
    // a place marker.
    return QStringLiteral("%1 (%2)").arg(description, alarmId);
}

/// The value of the filter's "key|value" item; empty when it has none.
QString filterText(const QStringList &filter, const QString &key)
{
    // The bar belongs to the prefix, so that a key does not match a longer key that begins with
    // it. The first match wins.
    const QString prefix = key + QLatin1Char('|');
    for (const QString &item : filter) {
        if (item.startsWith(prefix))
            return item.mid(prefix.size());
    }
    return {};
}

} // namespace

// The methods put their texts together afresh from the register, its log and the points at each
// call, and keep nothing in between.
DemoAlarmMonitor::DemoAlarmMonitor(const DemoAlarmRegister &alarms, const DemoAlarmPoints &points)
    : m_alarms(alarms)
    , m_points(points)
{}

QString DemoAlarmMonitor::stationName(int station) const
{
    const DemoNetwork::Station *where = m_alarms.station(station);
    // A station the register does not know shows as its number, so its log entries still appear.
    return where ? where->name : QString::number(station);
}

// One line per alarm point as number;state;text, with a heading line of number 0 before each
// station's points. Bars separate the lines and semicolons the fields, the reverse of monthLog().
QByteArray DemoAlarmMonitor::programming() const
{
    QStringList lines;
    int station = 0;
    for (const DemoAlarmPoints::Point &point : m_points.points()) {
        const DemoNetwork::Station *where = m_alarms.station(point.station);
        // Heading and duty group both need the station, so a point without one is left out.
        if (!where)
            continue;
        // A heading is written when the station changes, so points must come grouped by station or
        // headings repeat. The starting value 0 stands for no station yet.
        if (point.station != station) {
            station = point.station;
            lines.append(QStringLiteral("0;%1;%2 (%3)")
                             .arg(comment)
                             .arg(where->name)
                             .arg(station, demoshared::stationDigits, 10, QLatin1Char('0')));
        }
        // State 2 does not count as active; an acknowledged alarm, state 3, still does, as in
        // activeAlarms().
        bool isActive = false;
        for (const DemoAlarmRegister::Alarm &alarm : m_alarms.alarms()) {
            if (alarm.station == station && alarm.alarmId == point.alarmId && alarm.state != 2)
                isActive = true;
        }
        lines.append(QStringLiteral("%1;%2;%3 -> %4")
                         .arg(point.number)
                         .arg(isActive ? active : notActive)
                         .arg(alarmName(point.text, point.alarmId),
                              DemoAlarmLog::dutyGroup(*where)));
    }
    return lines.join(QLatin1Char('|')).toLatin1();
}

QByteArray DemoAlarmMonitor::monthLog(const QString &month, const QDateTime &now) const
{
    // An empty month asks for the month of now.
    const QString asked = month.isEmpty() ? now.toString(monthFormat) : month;
    // Adding a first day checks for a real month: "202413" is refused, and so is "2024", which as
    // a prefix would otherwise select a whole year.
    if (!QDate::fromString(asked + QLatin1String("01"), QStringLiteral("yyyyMMdd")).isValid())
        return {};
    QStringList records;
    for (const DemoAlarmLog::Entry &entry : m_alarms.log().entries()) {
        if (!entry.stamp.startsWith(asked))
            continue;
        QString what;
        // Sending and acknowledging leave this as it is, since neither makes an alarm start or
        // end.
        int state = comment;
        switch (entry.action) {
        case DemoAlarmLog::Action::Raised:
            what = QStringLiteral("raised");
            state = active;
            break;
        case DemoAlarmLog::Action::SentTo:
            what = QLatin1String("sent to ") + entry.recipients;
            break;
        case DemoAlarmLog::Action::Acknowledged:
            what = QStringLiteral("acknowledged");
            break;
        case DemoAlarmLog::Action::Dropped:
            what = QStringLiteral("dropped");
            state = notActive;
            break;
        }
        // One record reads like "20240312082526|Station: Storing pomp 1 (P1-STOR) raised|1".
        records.append(QStringLiteral("%1|%2: %3 %4|%5")
                           .arg(entry.stamp, stationName(entry.station),
                                alarmName(entry.description, entry.alarmId), what)
                           .arg(state));
    }
    return records.join(QLatin1Char(';')).toLatin1();
}

// Lists the station's alarms in the register's order, those in state 2 left out and those in state
// 3 marked as acknowledged. No alarms give an empty answer.
QByteArray DemoAlarmMonitor::activeAlarms(int station) const
{
    QStringList lines;
    for (const DemoAlarmRegister::Alarm &alarm : m_alarms.alarms()) {
        if (alarm.station != station || alarm.state == 2)
            continue;
        lines.append(QStringLiteral("%1 - %2, priority %3%4")
                         .arg(shownMoment(alarm.stamp), alarmName(alarm.description, alarm.alarmId),
                              m_points.priorityOf(station, alarm.alarmId, alarm.priority),
                              alarm.state == 3 ? QStringLiteral(", acknowledged") : QString()));
    }
    return lines.join(QLatin1Char(';')).toLatin1();
}

// An entry must pass all the filter's items; an item that is missing or empty does not restrict
// anything.
QByteArray DemoAlarmMonitor::report(const QStringList &filter) const
{
    const QString begin = filterText(filter, QStringLiteral("BeginDate"));
    const QString end = filterText(filter, QStringLiteral("EndDate"));
    const QString stationText = filterText(filter, QStringLiteral("LokRef"));
    const QString metaTag = filterText(filter, QStringLiteral("MetaTag"));
    const QString item = filterText(filter, QStringLiteral("Item"));
    // Text that is no number becomes 0, and the filter then still applies, so it selects station 0
    // and not every station.
    const int station = stationText.toInt();
    QStringList records;
    QString previous;
    for (const DemoAlarmLog::Entry &entry : m_alarms.log().entries()) {
        // Begin and end are compared with the stamps as text, both bounds included, so they need
        // the stamps' form. MetaTag matches the start of the alarm's id: "niv" takes NIV-HOOG and
        // NIV-LAAG, while Item takes only the full id. An empty MetaTag needs no test of its own,
        // as every id starts with it.
        if ((!stationText.isEmpty() && entry.station != station) ||
            (!begin.isEmpty() && entry.stamp < begin) || (!end.isEmpty() && entry.stamp > end) ||
            !entry.alarmId.startsWith(metaTag, Qt::CaseInsensitive) ||
            (!item.isEmpty() && entry.alarmId.compare(item, Qt::CaseInsensitive) != 0))
            continue;
        QString action;
        QString remark;
        switch (entry.action) {
        case DemoAlarmLog::Action::Raised:
            action = QStringLiteral("1");
            break;
        case DemoAlarmLog::Action::SentTo:
            // Padding to ten characters keeps a short group name from being read as an action
            // code: "Dienst A" gets two spaces. Longer names stay whole, and the remark carries
            // the name unpadded.
            action = entry.recipients.leftJustified(sentToLength);
            remark = entry.recipients;
            break;
        case DemoAlarmLog::Action::Acknowledged:
            action = QStringLiteral("2");
            break;
        case DemoAlarmLog::Action::Dropped:
            action = QStringLiteral("0");
            break;
        }
        records.append(QStringList{demolisttext::shortened(entry.stamp, previous),
                                   entry.description, action, remark}
                           .join(QLatin1Char('|')));
        // Set only for entries that were written, so a stamp is shortened against the record
        // before it in the report and not against one the filter skipped.
        previous = entry.stamp;
    }
    return records.join(QLatin1Char(';')).toLatin1();
}

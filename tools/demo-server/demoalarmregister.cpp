// Copyright (c) Vistrel developers
#include "demoalarmregister.h"
#include "demoshared.h"

#include "core/clock.h"
#include "demoalarmpoints.h"
#include "demolisttext.h"

#include <algorithm>

using demolisttext::FilterItem;
using demolisttext::filterItems;
using demolisttext::filterValue;
using demolisttext::shortened;

namespace {

/// The network's alarm level (metres): above it a station is in alarm.
constexpr double registerAlarmLevel = 1.80;
/// The register forgets its oldest dropped alarms beyond this many, so that a demo that runs
/// for days stays small.
constexpr int mostAlarms = 200;
// The cause is how raise() and drop() find the alarm they made for a station. The constructor's
// standing alarms are given no cause, so the network's level and faults leave them alone.
const QString levelCause = QStringLiteral("LEVEL");
const QString pumpCause = QStringLiteral("PUMP");

} // namespace

// Fills the register with standing alarms and their log entries, then lets follow() add what the
// network shows now. The changes follow() returns are not used here, but the call does set the
// published summaries, so later calls report only what differs from this start.
DemoAlarmRegister::DemoAlarmRegister(const DemoNetwork &network)
    : m_network(network)
    , m_log(network, Clock::instance().now())
{
    const QDateTime now = Clock::instance().now();
    // Standing alarms of other kinds than the network raises, so that every state shows from
    // the start: one acknowledged and still active, two dropped, one active and suspended.
    const struct
    {
        int station;
        int minutesAgo;
        const char *alarmId;
        const char *description;
        int state;
        const char *priority;
        bool suspended;
    } standing[] = {
        {2, 50, "DEUR", "Deur pompkelder open", 3, "C", false},
        {3, 125, "COMM", "Communicatiestoring", 2, "B", false},
        {4, 20, "STROOM", "Stroomstoring", 1, "A", true},
        {1, 26 * 60, "NIV-LAAG", "Niveau laag", 2, "D", false},
    };
    // An entry for a station that the network lacks is left out, along with its log entries.
    for (const auto &entry : standing) {
        const DemoNetwork::Station *where = station(entry.station);
        if (!where)
            continue;
        Alarm alarm;
        alarm.reference = m_nextReference++;
        alarm.station = entry.station;
        alarm.stamp =
            now.addSecs(-qint64(entry.minutesAgo) * demoshared::secondsPerMinute).toString(demoshared::stampFormat);
        alarm.alarmId = QLatin1String(entry.alarmId);
        alarm.description = QLatin1String(entry.description);
        alarm.state = entry.state;
        // Priority and suspension stored here serve priorityOf() and isSuspended() only while no
        // alarm points are set.
        alarm.priority = QLatin1String(entry.priority);
        alarm.suspended = entry.suspended;
        alarm.recipients = DemoAlarmLog::dutyGroup(*where);
        m_alarms.append(alarm);
        // Their past in the log: an acknowledged alarm a few minutes after it came, a dropped
        // one somewhat later.
        constexpr int acknowledgedAfter = 5 * demoshared::secondsPerMinute;
        constexpr int droppedAfter = 10 * demoshared::secondsPerMinute;
        // Read back from the stamp rather than taken from the clock, so that the log and the alarm
        // show the same moment.
        const QDateTime raised = QDateTime::fromString(alarm.stamp, demoshared::stampFormat);
        record(alarm, DemoAlarmLog::Action::Raised, raised);
        record(alarm, DemoAlarmLog::Action::SentTo, raised);
        // The door alarm came 50 minutes ago and was acknowledged 45 minutes ago; the
        // communication alarm came 125 minutes ago and dropped 115 minutes ago. The one still
        // active gets neither entry.
        if (alarm.state == 3)
            record(alarm, DemoAlarmLog::Action::Acknowledged, raised.addSecs(acknowledgedAfter));
        else if (alarm.state == 2)
            record(alarm, DemoAlarmLog::Action::Dropped, raised.addSecs(droppedAfter));
    }
    follow(now);
}

// nullptr for a number the network does not know; callers then leave the station's fields empty,
// show its number or skip it.
const DemoNetwork::Station *DemoAlarmRegister::station(int number) const
{
    for (const DemoNetwork::Station &candidate : m_network.stations()) {
        if (candidate.number == number)
            return &candidate;
    }
    return nullptr;
}

// The stamp is the time of the action, which for an acknowledgement or a drop is later than the
// alarm's own stamp.
void DemoAlarmRegister::record(const Alarm &alarm, DemoAlarmLog::Action action,
                               const QDateTime &when)
{
    m_log.record({when.toString(demoshared::stampFormat), alarm.station, alarm.alarmId, alarm.description,
                  action, alarm.recipients});
}

// Called on every follow() while the cause lasts, so it must do nothing when the alarm already
// stands, active or acknowledged. A dropped alarm does not count: the cause's return makes a new
// alarm with a new reference.
void DemoAlarmRegister::raise(const DemoNetwork::Station &station, const QString &cause,
                              const QDateTime &now)
{
    for (const Alarm &alarm : qAsConst(m_alarms)) {
        if (alarm.station == station.number && alarm.cause == cause && alarm.state != 2)
            return; // still standing
    }
    Alarm alarm;
    alarm.reference = m_nextReference++;
    alarm.station = station.number;
    alarm.stamp = now.toString(demoshared::stampFormat);
    alarm.cause = cause;
    // There are two causes, so whatever is not the level is treated as the pump.
    const bool level = cause == levelCause;
    alarm.alarmId = level ? QStringLiteral("NIV-HOOG") : QStringLiteral("P1-STOR");
    alarm.description = level ? QStringLiteral("Niveau hoog") : QStringLiteral("Storing pomp 1");
    alarm.priority = level ? QStringLiteral("A") : QStringLiteral("B");
    alarm.recipients = DemoAlarmLog::dutyGroup(station);
    m_alarms.append(alarm);
    record(alarm, DemoAlarmLog::Action::Raised, now);
    record(alarm, DemoAlarmLog::Action::SentTo, now);
    // Alarms are appended, so the front holds the oldest. Only dropped ones go; with more than 200
    // active or acknowledged alarms the register stays above its limit. After a removal the index
    // stays, as the next alarm has moved into its place.
    for (int i = 0; i < m_alarms.size() && m_alarms.size() > mostAlarms;) {
        if (m_alarms.at(i).state == 2)
            m_alarms.remove(i);
        else
            ++i;
    }
}

// Does nothing when no such alarm stands, so follow() can call it whenever the cause is absent.
void DemoAlarmRegister::drop(int station, const QString &cause, const QDateTime &now)
{
    for (int i = m_alarms.size() - 1; i >= 0; --i) {
        Alarm &alarm = m_alarms[i];
        if (alarm.station != station || alarm.cause != cause || alarm.state == 2)
            continue;
        // Logged before the state changes, because the removal below ends the life of the alarm
        // this refers to.
        record(alarm, DemoAlarmLog::Action::Dropped, now);
        // An alarm nobody has acknowledged stays as dropped (2) until someone does; an
        // acknowledged one (3) is finished and leaves the register.
        if (alarm.state == 1)
            alarm.state = 2;
        else if (alarm.state == 3)
            m_alarms.remove(i);
    }
}

// Brings the alarms in line with the network and returns the summaries that changed. A station at
// exactly 1.80 already counts as in alarm, one at 1.79 does not.
QStringList DemoAlarmRegister::follow(const QDateTime &now)
{
    for (const DemoNetwork::Station &station : m_network.stations()) {
        if (station.level >= registerAlarmLevel)
            raise(station, levelCause, now);
        else
            drop(station.number, levelCause, now);
        if (station.faultSteps > 0)
            raise(station, pumpCause, now);
        else
            drop(station.number, pumpCause, now);
    }
    return publishSummaries();
}

// Takes items such as "17|1", where 17 is the alarm's reference; items that do not end in "|1" are
// passed over.
QStringList DemoAlarmRegister::acknowledge(const QStringList &items)
{
    for (const QString &item : items) {
        if (!item.endsWith(QLatin1String("|1")))
            continue;
        bool ok = false;
        const int reference = item.section(QLatin1Char('|'), 0, 0).toInt(&ok);
        // A reference that does not read leaves ok false, and the loop does not run.
        for (int i = 0; ok && i < m_alarms.size(); ++i) {
            if (m_alarms.at(i).reference != reference)
                continue;
            // Logged first, since a dropped alarm is removed just below. An active one goes from 1
            // to 3 and stays until its cause ends.
            record(m_alarms.at(i), DemoAlarmLog::Action::Acknowledged, Clock::instance().now());
            if (m_alarms.at(i).state == 1)
                m_alarms[i].state = 3;
            else if (m_alarms.at(i).state == 2)
                m_alarms.remove(i);
            // References are unique, so the search can end; it also keeps the loop from going on
            // with an index that a removal has shifted.
            break;
        }
    }
    return publishSummaries();
}

// Takes references joined by ";", as in "17;23", and removes those alarms in whatever state,
// without a log entry. If the cause of a removed alarm still lasts, the next follow() raises it
// again under a new reference.
QStringList DemoAlarmRegister::remove(const QString &references)
{
    const QStringList listed = references.split(QLatin1Char(';'));
    m_alarms.erase(std::remove_if(m_alarms.begin(), m_alarms.end(),
                                  [&listed](const Alarm &alarm) {
                                      return listed.contains(QString::number(alarm.reference));
                                  }),
                   m_alarms.end());
    return publishSummaries();
}

// Active comes before dropped and dropped before acknowledged; within a state the newest is first.
// Stamps are compared as text, so their format must put the largest unit first.
bool DemoAlarmRegister::before(const Alarm &one, const Alarm &other)
{
    if (one.state != other.state)
        return one.state < other.state;
    return one.stamp > other.stamp;
}

// Gives the text that both filtering and sorting use, so the two agree on what a column holds. A
// key not named here yields the stamp, which makes time the sort order for "Stamp" and for unknown
// keys.
QString DemoAlarmRegister::fieldText(const Alarm &alarm, const QString &key) const
{
    const DemoNetwork::Station *where = station(alarm.station);
    if (key == QLatin1String("Group"))
        return where ? where->group : QString();
    if (key == QLatin1String("Station"))
        return where ? where->name : QString::number(alarm.station);
    if (key == QLatin1String("AlarmId"))
        return alarm.alarmId;
    if (key == QLatin1String("Description"))
        return alarm.description;
    // The priority in force, so a code changed through the alarm points counts in filters and
    // sorting too.
    if (key == QLatin1String("Priority"))
        return priorityOf(alarm);
    if (key == QLatin1String("SentTo"))
        return alarm.recipients;
    if (key == QLatin1String("Status"))
        return QString::number(alarm.state);
    return alarm.stamp;
}

// An alarm must pass every item. Both date limits are inclusive; station, priority and status must
// be equal, the other fields need only contain the value, all without regard to case.
bool DemoAlarmRegister::matches(const Alarm &alarm, const QStringList &filter) const
{
    for (const FilterItem &item : filterItems(filter)) {
        bool match = true;
        if (item.key == QLatin1String("BeginDate"))
            match = alarm.stamp >= item.value;
        else if (item.key == QLatin1String("EndDate"))
            match = alarm.stamp <= item.value;
        else if (item.key == QLatin1String("Station") || item.key == QLatin1String("Priority") ||
                 item.key == QLatin1String("Status"))
            match = fieldText(alarm, item.key).compare(item.value, Qt::CaseInsensitive) == 0;
        else if (item.key == QLatin1String("Group"))
            // The display sends a group path with ";" between its levels.
            match = fieldText(alarm, item.key)
                        .contains(QString(item.value).replace(QLatin1Char(';'), QLatin1Char('|')),
                                  Qt::CaseInsensitive);
        else if (item.key == QLatin1String("AlarmId") || item.key == QLatin1String("Description") ||
                 item.key == QLatin1String("SentTo"))
            match = fieldText(alarm, item.key).contains(item.value, Qt::CaseInsensitive);
        else
            continue; // paging and sorting
        // For a plain item exclude is false, so a miss rejects the alarm; for an excluding item a
        // hit does.
        if (match == item.exclude)
            return false;
    }
    return true;
}

// Filters, sorts, then cuts out one page, so that the total and the page limits count matching
// alarms only.
QByteArray DemoAlarmRegister::page(const QStringList &filter) const
{
    QVector<Alarm> matching;
    for (const Alarm &alarm : m_alarms) {
        if (matches(alarm, filter))
            matching.append(alarm);
    }
    const QVector<FilterItem> items = filterItems(filter);
    const QString sortBy = filterValue(items, "SortBy");
    // Any other value, or none, sorts in descending order, which by default puts the newest first.
    const bool ascending = filterValue(items, "Sort") == QLatin1String("Ascending");
    const QString key = sortBy.isEmpty() ? QStringLiteral("Stamp") : sortBy;
    // Sorted on the state, the most urgent come first in descending order: active, dropped,
    // acknowledged.
    const auto sortText = [this, &key](const Alarm &alarm) {
        // Turns states 1, 2 and 3 into 3, 2 and 1.
        return key == QLatin1String("Status") ? QString::number(4 - alarm.state)
                                              : fieldText(alarm, key);
    };
    // Values are compared as text. Equal ones stand newest first in either direction.
    std::stable_sort(matching.begin(), matching.end(), [&](const Alarm &a, const Alarm &b) {
        const QString first = sortText(a);
        const QString second = sortText(b);
        if (first != second)
            return ascending ? first < second : first > second;
        return a.stamp > b.stamp;
    });

    const int total = matching.size();
    const demolisttext::PageSpan span = demolisttext::pageSpan(items, total);
    const int start = span.start;
    const int end = span.end;

    // The page opens with the index of its first record and the number of all matches, not of
    // those on the page.
    QStringList records{QString::number(start), QString::number(total)};
    // Starts empty on each page, so the first stamp does not depend on a record the reader has not
    // received.
    QString previous;
    for (int i = start; i < end; ++i) {
        const Alarm &alarm = matching.at(i);
        const DemoNetwork::Station *where = station(alarm.station);
        QStringList fields{QString::number(alarm.station),
                           demolisttext::shortened(alarm.stamp, previous),
                           alarm.alarmId,
                           alarm.description,
                           QString::number(alarm.state),
                           QString::number(alarm.reference),
                           priorityOf(alarm) +
                               (isSuspended(alarm) ? QLatin1String("~1") : QString()),
                           alarm.recipients};
        // The group is the last field, so a "|" within its path does not shift the others. It is
        // left out for an unknown station.
        if (where)
            fields.append(where->group);
        records.append(fields.join(QLatin1Char('|')));
        previous = alarm.stamp;
    }
    return records.join(QLatin1Char(';')).toLatin1();
}

// Sums up the whole register in one line; "-" stands for an empty register, which has no alarm to
// show.
QByteArray DemoAlarmRegister::barSummary() const
{
    if (m_alarms.isEmpty())
        return QByteArrayLiteral("-");
    // The smallest by before() is the most urgent, not simply the newest: an active alarm of
    // yesterday wins over one that dropped today.
    const Alarm &latest = *std::min_element(m_alarms.cbegin(), m_alarms.cend(), &before);
    int counts[3] = {};
    // States 1 to 3 count in places 0 to 2; the bounds keep any other state inside the array.
    for (const Alarm &alarm : m_alarms)
        ++counts[qBound(1, alarm.state, 3) - 1];
    const DemoNetwork::Station *where = station(latest.station);
    // The fields are read by position, so the empty one and those of an unknown station must stay
    // in place.
    const QStringList parts{
        QString::number(latest.state),
        latest.stamp,
        where ? where->group : QString(),
        QStringLiteral("%1").arg(latest.station, demoshared::stationDigits, 10, QLatin1Char('0')),
        where ? where->name : QString(),
        latest.description,
        QString(),
        priorityOf(latest),
        QString::number(counts[0]),
        QString::number(counts[1]),
        QString::number(counts[2])};
    return parts.join(QLatin1Char(';')).toLatin1();
}

// Lists the alarms in the register's own order, which is that of rising references, not of urgency
// or stamp.
QVector<DemoAlarmRegister::Entry> DemoAlarmRegister::entries() const
{
    QVector<Entry> entries;
    entries.reserve(m_alarms.size());
    for (const Alarm &alarm : m_alarms)
        entries.append({alarm.reference, alarm.station, alarm.alarmId, alarm.description,
                        alarm.state, alarm.suspended});
    return entries;
}

// Nine fields: description, stamp and state with empty ones between, the priority and the three
// counts. An unknown station gives an empty text, which a known one does not.
QString DemoAlarmRegister::summary(int number) const
{
    if (!station(number))
        return {};
    const Alarm *latest = nullptr;
    int counts[3] = {};
    for (const Alarm &alarm : m_alarms) {
        if (alarm.station != number)
            continue;
        ++counts[qBound(1, alarm.state, 3) - 1];
        if (!latest || before(alarm, *latest))
            latest = &alarm;
    }
    const QString figures = QStringLiteral("%1;%2;%3").arg(counts[0]).arg(counts[1]).arg(counts[2]);
    // The same nine fields with state 0, so a station without alarms reads ";;;;0;;0;0;0".
    if (!latest)
        return QLatin1String(";;;;0;;") + figures;
    return QStringLiteral("%1;;%2;;%3;%4;")
               .arg(latest->description, latest->stamp)
               .arg(latest->state)
               .arg(priorityOf(*latest)) +
           figures;
}

// Fills in the current value for subscribed names such as "AA4", giving "AA4|AA4|" and the
// summary. Other items, and numbers without a station, pass through unchanged. The published
// values are not touched, so a change still to be reported is not lost.
QStringList DemoAlarmRegister::withSummaries(const QStringList &subscription) const
{
    QStringList answered;
    for (const QString &item : subscription) {
        const QString name = item.section(QLatin1Char('|'), 0, 0);
        bool ok = false;
        const int number = name.startsWith(QLatin1String("AA")) ? name.mid(2).toInt(&ok) : 0;
        if (ok && station(number))
            answered.append(name + QLatin1Char('|') + name + QLatin1Char('|') + summary(number));
        else
            answered.append(item);
    }
    return answered;
}

// Each change is returned once and then counts as published, so the caller must pass it on.
// follow(), acknowledge() and remove() end here. A changed priority code also alters the summary
// and shows at the next call.
QStringList DemoAlarmRegister::publishSummaries()
{
    QStringList changes;
    for (const DemoNetwork::Station &where : m_network.stations()) {
        const QString value = summary(where.number);
        // A station not yet published starts with an empty text here; its summary is not empty, so
        // the first call reports it.
        QString &published = m_published[where.number];
        if (published == value)
            continue;
        published = value;
        const QString name = QStringLiteral("AA%1").arg(where.number);
        changes.append(name + QLatin1Char('|') + value + QLatin1Char('|') + value +
                       QLatin1Char('|') + value);
    }
    return changes;
}

// With alarm points set, their present code wins; the alarm's own priority serves only without
// them or for an alarm that has no point.
QString DemoAlarmRegister::priorityOf(const Alarm &alarm) const
{
    return m_points ? m_points->priorityOf(alarm.station, alarm.alarmId, alarm.priority)
                    : alarm.priority;
}

// With alarm points set, this is tested against the clock at each call, so a suspension ends by
// itself once its hour has passed.
bool DemoAlarmRegister::isSuspended(const Alarm &alarm) const
{
    return m_points ? m_points->isSuspended(alarm.station, alarm.alarmId, Clock::instance().now())
                    : alarm.suspended;
}

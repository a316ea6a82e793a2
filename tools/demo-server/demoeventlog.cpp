// Copyright (c) Vistrel developers
#include "demoeventlog.h"
#include "demoshared.h"

#include "demolisttext.h"

#include <algorithm>

namespace {

// Keeps one list of events, each with its own id, and answers filtered, sorted pages from it. The
// list starts with a made-up history and then grows from three sides: changes between two looks at
// the alarm register, setpoints sent by the display, and events entered by a user. Everything
// enters through add(), which gives the id and drops the oldest events beyond the limit. Alarm
// changes are found by comparing with the alarms of the previous call, so followAlarms() has to
// see the register's whole list each time.
const QString eventStampFormat = QStringLiteral("yyyyMMddHHmmss");
constexpr int eventHistoryDays = 4;
/// The log forgets its oldest events beyond this many, so that a demo that runs for days
/// stays small.
constexpr int mostEvents = 5000;
constexpr int connectionField = 12;
// A field number holds its station and its position: L30012 is position 12 of station 3.
constexpr int fieldsPerStation = 10000;
/// The fields of a user event text (272) before the optional group part.
constexpr int userEventFields = 7;

/// A text the display sent, made safe for the answer's records, which have no escape.
QString storable(QString text)
{
    // "|" splits the fields and ";" the records of an answer, so either one left in a text would
    // shift everything after it.
    return text.replace(QLatin1Char('|'), QLatin1Char(' '))
        .replace(QLatin1Char(';'), QLatin1Char(','));
}

// The numbers are the states of the alarm register. An unknown state is shown as its number.
QString alarmStateText(int state)
{
    switch (state) {
    case 1:
        return QStringLiteral("Active");
    case 2:
        return QStringLiteral("Dropped");
    case 3:
        return QStringLiteral("Acknowledged");
    }
    return QString::number(state);
}

} // namespace

DemoEventLog::DemoEventLog(const DemoNetwork &network, const QDateTime &now)
    : m_network(network)
    , m_categories{QStringLiteral("Inspectie"), QStringLiteral("Onderhoud"),
                   QStringLiteral("Storing")}
{
    // This needs m_network, which the initializer list has set by now.
    makeHistory(now);
}

// Gives null when the network has no such station, as for the server's own events, so each caller
// has to check.
const DemoNetwork::Station *DemoEventLog::station(int number) const
{
    for (const DemoNetwork::Station &candidate : m_network.stations()) {
        if (candidate.number == number)
            return &candidate;
    }
    return nullptr;
}

QString DemoEventLog::stationName(int number) const
{
    const DemoNetwork::Station *where = station(number);
    return where ? where->name : QString::number(number);
}

// The event comes by value, so a caller can change its copy and add it again as a second event.
// Trimming takes from the front only; the event just added is always the last, which
// addUserEvent() relies on for its answer.
void DemoEventLog::add(Event event)
{
    event.id = m_nextId++;
    m_events.append(std::move(event));
    if (m_events.size() > mostEvents)
        m_events.remove(0, m_events.size() - mostEvents);
}

void DemoEventLog::makeHistory(const QDateTime &now)
{
    // Every few hours of the last days: level alarms that come and go, a setpoint, an
    // operator's logbook entry, and the server's own start.
    const QDateTime begin = now.addDays(-eventHistoryDays);
    // Stamps count from four days ago, not from a full hour: hour 6 and minute 40 is 6 hours and
    // 40 minutes after that moment.
    const auto stampAt = [&](qint64 hours, int minutes) {
        return begin.addSecs(hours * demoshared::secondsPerHour + minutes * 60).toString(eventStampFormat);
    };
    const QVector<DemoNetwork::Station> &stations = m_network.stations();
    const qint64 hours = qint64(eventHistoryDays) * 24;
    int entries = 0;
    // Four days are 96 hours, so the rounds run at hours 1, 6, 11 and on to 91, and all their
    // stamps lie before the present. Without stations the loop is skipped, which also keeps the
    // modulo below from dividing by zero.
    for (qint64 hour = 1; hour < hours && !stations.isEmpty(); hour += 5) {
        // Whole division turns hours 1, 6 and 11 into 0, 1 and 2, so each round takes the next
        // station in turn.
        const DemoNetwork::Station &where = stations.at(int(hour / 5) % stations.size());
        for (const int state : {1, 3, 2}) {
            Event alarm;
            alarm.station = where.number;
            alarm.item = QStringLiteral("NIV-HOOG");
            alarm.description = QStringLiteral("Niveau hoog");
            // State 1 is stamped at minute 7, state 2 at 14 and state 3 at 21. The events are thus
            // not appended in the order of their stamps, and page() has to sort them.
            alarm.stamp = stampAt(hour, state * 7);
            alarm.type = QStringLiteral("Alarm");
            alarm.value = alarmStateText(state);
            alarm.user = state == 3 ? QStringLiteral("operator") : QString();
            add(alarm);
        }
        // Among the rounds this holds for hours 6, 21, 36, 51, 66 and 81.
        if (hour % 3 == 0) {
            Event setpoint;
            setpoint.station = where.number;
            setpoint.item = QStringLiteral("STARTNIV");
            setpoint.description = QStringLiteral("Setpoint sent");
            setpoint.stamp = stampAt(hour, 40);
            setpoint.type = QStringLiteral("Setpoint");
            setpoint.value = QStringLiteral("1.45");
            setpoint.user = QStringLiteral("admin");
            add(setpoint);
        }
        // This holds for hours 1, 21, 41, 61 and 81. The entries walk through the stations with
        // their own counter, apart from the alarms of the round.
        if (hour % 4 == 1) {
            Event entry;
            entry.station = stations.at(entries++ % stations.size()).number;
            entry.item = QStringLiteral("Logbook");
            entry.subitem = QStringLiteral("Inspectie");
            entry.description = QStringLiteral("Pompkelder geïnspecteerd");
            entry.stamp = stampAt(hour, 50);
            entry.type = QStringLiteral("Logbook");
            entry.user = QStringLiteral("mechanic");
            entry.comment = QStringLiteral("Geen bijzonderheden");
            add(entry);
        }
    }
    // This one is added even for a network without stations, so the log never starts empty.
    Event start;
    start.item = QStringLiteral("SERVER");
    start.description = QStringLiteral("Server gestart");
    start.stamp = now.toString(eventStampFormat);
    start.type = QStringLiteral("Systeem");
    add(start);
}

// Logs what changed since the previous call, stamped with the present time and not with the
// alarm's own. On the first call nothing is known yet, so each alarm in the register is logged as
// new.
void DemoEventLog::followAlarms(const QVector<DemoAlarmRegister::Entry> &alarms,
                                const QDateTime &now)
{
    QMap<int, DemoAlarmRegister::Entry> seen;
    for (const DemoAlarmRegister::Entry &alarm : alarms) {
        seen.insert(alarm.reference, alarm);
        const auto before = m_alarms.constFind(alarm.reference);
        // The old entry may only be read when it exists, so the tests below ask isNew first.
        const bool isNew = before == m_alarms.cend();
        Event event;
        event.station = alarm.station;
        event.item = alarm.alarmId;
        event.description = alarm.description;
        event.stamp = now.toString(eventStampFormat);
        event.type = QStringLiteral("Alarm");
        // An alarm that keeps its state adds nothing, which lets this run often without filling
        // the log.
        if (isNew || before->state != alarm.state) {
            event.value = alarmStateText(alarm.state);
            add(event);
        }
        // Only the start of a suspension is an event. Its end is not logged but is remembered, so
        // a second suspension is logged again. An alarm that is new and already suspended gives
        // two events, "Active" and then "Suspended".
        if (alarm.suspended && (isNew || !before->suspended)) {
            event.value = QStringLiteral("Suspended");
            add(event);
        }
    }
    // An acknowledged alarm that dropped, or a dropped one acknowledged, leaves the register.
    for (auto it = m_alarms.cbegin(); it != m_alarms.cend(); ++it) {
        if (seen.contains(it.key()))
            continue;
        Event event;
        event.station = it->station;
        event.item = it->alarmId;
        event.description = it->description;
        event.stamp = now.toString(eventStampFormat);
        event.type = QStringLiteral("Alarm");
        event.value = QStringLiteral("Done");
        add(event);
    }
    // This has to come last, as both loops compare with the old entries.
    m_alarms = seen;
}

void DemoEventLog::addSetpoints(const QStringList &items, const QString &user, const QDateTime &now)
{
    for (const QString &item : items) {
        const QString tag = item.section(QLatin1Char('|'), 0, 0);
        bool acknowledgement = false;
        // Only the success flag counts here. "17" is an alarm's number, while "001.P1" does not
        // read as a whole number and goes on as a tag.
        tag.toInt(&acknowledgement);
        if (tag.isEmpty() || acknowledgement)
            continue; // an alarm's number: the register's change logs it
        Event event;
        bool isField = false;
        // An "L" with anything but a number behind it is no field and falls through to the tags
        // below.
        const int field = tag.startsWith(QLatin1Char('L')) ? tag.mid(1).toInt(&isField) : 0;
        if (isField) {
            event.station = field / fieldsPerStation;
            // L10012 belongs to station 1 and is logged as CONNECT; L10005 keeps its whole tag as
            // the item.
            event.item =
                field % fieldsPerStation == connectionField ? QStringLiteral("CONNECT") : tag;
        } else if (tag.startsWith(QLatin1Char('K')) || tag.startsWith(QLatin1Char('B'))) {
            // The station lists' channels and blocks: "K1_3", "B1_SETBLOK".
            event.station = tag.mid(1).section(QLatin1Char('_'), 0, 0).toInt();
            // "K1_3" gives station 1 and item "3"; "B1_SETBLOK" gives station 1 and item
            // "SETBLOK".
            event.item = tag.section(QLatin1Char('_'), 1);
        } else {
            // A tag of the network, by its reference ("T3", as the display sends a picture's
            // setpoint) or by its name ("001.P1"); the item is the tag's key ("P1").
            event.station = m_network.stationOf(tag);
            const QString name = m_network.holds(tag) ? tag : m_network.nameOf(tag);
            // The last part after a dot is the key. A tag that the network cannot name is logged
            // as it was sent.
            event.item = name.isEmpty() ? tag : name.section(QLatin1Char('.'), -1);
        }
        event.description = QStringLiteral("Setpoint sent");
        event.stamp = now.toString(eventStampFormat);
        event.type = QStringLiteral("Setpoint");
        // All text after the first "|" is kept as the value, further bars included.
        event.value = item.section(QLatin1Char('|'), 1);
        event.user = user;
        add(event);
    }
}

QString DemoEventLog::addUserEvent(const QString &user, const QString &stamp, const QString &text)
{
    const QStringList fields = text.split(QLatin1Char('|'));
    // The answer "0" tells that nothing was stored, either because fields are missing or because
    // the stamp is no valid moment.
    if (fields.size() < userEventFields ||
        !QDateTime::fromString(stamp, eventStampFormat).isValid())
        return QStringLiteral("0");
    Event event;
    // The station by its key when the display sent one, else by its name.
    const int key = fields.value(userEventFields).toInt();
    for (const DemoNetwork::Station &candidate : m_network.stations()) {
        if (candidate.number == key || candidate.name == fields.at(0))
            event.station = candidate.number;
    }
    event.type = storable(fields.at(1));
    event.description = storable(fields.at(2));
    event.item = storable(fields.at(3));
    event.subitem = storable(fields.at(4));
    event.value = storable(fields.at(5));
    event.comment = storable(fields.at(6));
    event.stamp = stamp;
    event.user = user;
    add(event);
    // The id in the answer is what setComment() later takes to find the event.
    return QString::number(m_events.last().id);
}

// Gives false for an id that is unknown or whose event the log has already forgotten.
bool DemoEventLog::setComment(const QString &recordId, const QString &comment)
{
    for (Event &event : m_events) {
        if (QString::number(event.id) == recordId) {
            event.comment = storable(comment);
            return true;
        }
    }
    return false;
}

// Gives the text that both filtering and sorting work on, so the two agree on what a column holds.
// The last line answers any key not named above with the stamp; page() uses this for its default
// key "Stamp".
QString DemoEventLog::fieldText(const Event &event, const QString &key) const
{
    const DemoNetwork::Station *where = station(event.station);
    if (key == QLatin1String("Group"))
        return where ? where->group : QString();
    if (key == QLatin1String("Station"))
        return where ? where->name : QString::number(event.station);
    if (key == QLatin1String("Type"))
        return event.type;
    if (key == QLatin1String("Description"))
        return event.description;
    if (key == QLatin1String("Item"))
        return event.item;
    if (key == QLatin1String("SubItem"))
        return event.subitem;
    if (key == QLatin1String("Value"))
        return event.value;
    if (key == QLatin1String("User"))
        return event.user;
    if (key == QLatin1String("Comment"))
        return event.comment;
    return event.stamp;
}

bool DemoEventLog::matches(const Event &event, const QStringList &filter) const
{
    for (const demolisttext::FilterItem &item : demolisttext::filterItems(filter)) {
        // Each filter item is decided by itself, and the first one that fails rejects the event;
        // an empty filter lets everything pass.
        bool match = true;
        // Both bounds are inclusive and are compared as text, which follows time because stamps
        // have a fixed width.
        if (item.key == QLatin1String("BeginDate"))
            match = event.stamp >= item.value;
        else if (item.key == QLatin1String("EndDate"))
            match = event.stamp <= item.value;
        else if (item.key == QLatin1String("Station") || item.key == QLatin1String("Type"))
            match = fieldText(event, item.key).compare(item.value, Qt::CaseInsensitive) == 0;
        else if (item.key == QLatin1String("Group"))
            // The display sends a group path with ";" between its levels.
            match = fieldText(event, item.key)
                        .contains(QString(item.value).replace(QLatin1Char(';'), QLatin1Char('|')),
                                  Qt::CaseInsensitive);
        else if (item.key == QLatin1String("PageSize") || item.key == QLatin1String("StartLine") ||
                 item.key == QLatin1String("SortBy") || item.key == QLatin1String("Sort"))
            continue;
        else
            match = fieldText(event, item.key).contains(item.value, Qt::CaseInsensitive);
        // An excluding item turns the test round: a match rejects the event when exclude is set,
        // and a miss rejects it when it is not.
        if (match == item.exclude)
            return false;
    }
    return true;
}

QByteArray DemoEventLog::page(const QStringList &filter) const
{
    // Pointers spare copying the events. They stay valid because nothing is added to the list
    // while the page is made.
    QVector<const Event *> matching;
    for (const Event &event : m_events) {
        if (matches(event, filter))
            matching.append(&event);
    }
    const QVector<demolisttext::FilterItem> items = demolisttext::filterItems(filter);
    const QString sortBy = demolisttext::filterValue(items, "SortBy");
    const bool ascending = demolisttext::filterValue(items, "Sort") == QLatin1String("Ascending");
    const QString key = sortBy.isEmpty() ? QStringLiteral("Stamp") : sortBy;
    std::stable_sort(matching.begin(), matching.end(), [&](const Event *a, const Event *b) {
        // Every column is compared as text, so a value of "10" sorts before "9".
        const QString first = fieldText(*a, key);
        const QString second = fieldText(*b, key);
        if (first != second)
            return ascending ? first < second : first > second;
        // Events with equal keys come newest first in either direction, and the higher id decides
        // between equal stamps. As ids differ, the order is fixed and pages do not overlap between
        // requests.
        return a->stamp != b->stamp ? a->stamp > b->stamp : a->id > b->id;
    });

    const int total = matching.size();
    const demolisttext::PageSpan span = demolisttext::pageSpan(items, total);
    // The first two records are the start line and the number of matches before paging, so the
    // display can tell how many pages there are.
    QStringList records{QString::number(span.start), QString::number(total)};
    // This is empty at the start of each page, so the first stamp has none before it to be
    // shortened against.
    QString previous;
    for (int i = span.start; i < span.end; ++i) {
        const Event &event = *matching.at(i);
        const DemoNetwork::Station *where = station(event.station);
        // The server's own events name no station.
        QStringList fields{QString::number(event.id),
                           event.station > 0 ? QString::number(event.station) : QString(),
                           event.item,
                           event.subitem,
                           event.description,
                           demolisttext::shortened(event.stamp, previous),
                           event.type,
                           event.value,
                           event.user,
                           event.comment};
        // A group can hold "|" between its levels, so it goes last, where it cannot shift the ten
        // fields before it.
        if (where)
            fields.append(where->group);
        records.append(fields.join(QLatin1Char('|')));
        previous = event.stamp;
    }
    return records.join(QLatin1Char(';')).toLatin1();
}

QByteArray DemoEventLog::categories() const
{
    return m_categories.join(QLatin1Char('|')).toLatin1();
}

void DemoEventLog::saveCategories(const QString &text)
{
    // The text replaces the whole list and does not add to it. "ClearAll" leaves the list empty.
    m_categories.clear();
    if (text != QLatin1String("ClearAll"))
        m_categories = QString(text)
                           .replace(QLatin1Char(';'), QLatin1Char(','))
                           .split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

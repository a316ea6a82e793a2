// Copyright (c) Vistrel developers
#include "democalendar.h"

#include <QDateTime>
#include <QStringList>

namespace {

// Keeps duty groups and appointments as finished text records in two maps by number, and answers
// requests by joining those texts. Fields are split by "|", the sections of a group by "$" and
// whole records by ";". The constructor fills both maps with demo records; saves go through one
// shared routine that reads the number at the front of the text, replaces it when the record is
// new and files the result. Other fields are kept as they came, and only the year filter looks
// into them.
const QChar calendarFieldSeparator = QLatin1Char('|');
const QChar calendarSectionSeparator = QLatin1Char('$');
// Every position in CalendarField has to stay below this count, since records are built with
// exactly this many fields and shorter ones are refused on saving.
constexpr int appointmentFields = 29;
constexpr int calendarNotifyTimes = 14;

// Where the fields of an appointment text stand.
enum CalendarField {
    CalId = 0,
    CalGroup = 1,
    CalAllDay = 2,
    CalStart = 3,
    CalEnd = 4,
    CalNoEnd = 5,
    CalDailyInterval = 6,
    CalEveryWeekday = 7,
    CalWeeklyInterval = 8,
    CalWeeklyDays = 9,
    CalRecurring = 23,
    CalRecurrenceType = 24,
    CalPerson = 27,
    CalNotify = 28
};
constexpr int calDaily = 1;
constexpr int calWeekly = 2;
// The two bits add up to 96, which is how the field of week days reads in the text, as numbers are
// written in decimal.
constexpr int calWeekendBits = 0x20 | 0x40;
constexpr int calSmsAndVoice = 0x11;

QString calendarMoment(const QDate &date, const QTime &time)
{
    return date.toString(QStringLiteral("yyyyMMdd")) + time.toString(QStringLiteral("HHmmss"));
}

// Starts from 29 zeros and overwrites the known positions, so a field that nobody sets reads "0".
// The extra values come last and win over the ones set before; their keys must be positions below
// appointmentFields.
QString appointmentText(int id, int group, const QDate &startDate, const QTime &startTime,
                        const QDate &endDate, const QTime &endTime,
                        const QMap<int, int> &extra = {})
{
    QStringList fields;
    for (int field = 0; field < appointmentFields; ++field)
        fields.append(QStringLiteral("0"));
    fields[CalId] = QString::number(id);
    fields[CalGroup] = QString::number(group);
    fields[CalStart] = calendarMoment(startDate, startTime);
    fields[CalEnd] = calendarMoment(endDate, endTime);
    for (auto field = extra.cbegin(); field != extra.cend(); ++field)
        fields[field.key()] = QString::number(field.value());
    return fields.join(calendarFieldSeparator);
}

// "entry|user|group|spare|position|interval|attempts|channels"
QString memberText(int entry, int user, int group, int position, int channels)
{
    return QStringLiteral("%1|%2|%3|0|%4|5|2|%5")
        .arg(entry)
        .arg(user)
        .arg(group)
        .arg(position)
        .arg(channels);
}

// Joins three parts with "$": the group's own fields, a section of fourteen zeros that starts with
// "#", and one section per member. Group 1 starts "1||46,139,87|Pumping stations||15|0$#0|0".
QString groupText(int id, const char *name, const char *colour, bool standBy,
                  const QStringList &members)
{
    const QString group = QStringLiteral("%1||%2|%3||15|%4")
                              .arg(id)
                              .arg(QLatin1String(colour), QLatin1String(name))
                              .arg(standBy ? 1 : 0);
    QStringList times;
    for (int day = 0; day < calendarNotifyTimes; ++day)
        times.append(QStringLiteral("0"));
    return QStringList{group, QLatin1Char('#') + times.join(calendarFieldSeparator)}.join(
               calendarSectionSeparator) +
           calendarSectionSeparator + members.join(calendarSectionSeparator);
}

} // namespace

DemoCalendar::DemoCalendar(const QDate &today)
{
    // Demo users 1 admin, 2 operator, 3 mechanic.
    m_groups.insert(1, groupText(1, "Pumping stations", "46,139,87", false,
                                 {memberText(1, 1, 1, 0, 1), memberText(2, 2, 1, 1, 0x11)}));
    m_groups.insert(2, groupText(2, "Sewers", "70,110,200", false,
                                 {memberText(3, 3, 2, 0, 1), memberText(4, 2, 2, 1, 4)}));
    m_groups.insert(3, groupText(3, "Stand-by", "230,150,40", true,
                                 {memberText(5, 1, 3, 0, 0x10), memberText(6, 3, 3, 1, 1)}));

    const QDate yearStart(today.year(), 1, 1);
    // Qt counts Monday as day 1 and Sunday as day 7, so on a Wednesday this goes back two days and
    // on a Sunday six.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    // Weekends on stand-by, all day, all year.
    m_appointments.insert(1, appointmentText(1, 3, yearStart, QTime(0, 0), yearStart,
                                             QTime(23, 59, 59),
                                             {{CalAllDay, 1},
                                              {CalNoEnd, 1},
                                              {CalWeeklyInterval, 1},
                                              {CalWeeklyDays, calWeekendBits},
                                              {CalRecurring, 1},
                                              {CalRecurrenceType, calWeekly}}));
    // The pumping stations are staffed on working days.
    m_appointments.insert(2, appointmentText(2, 1, yearStart, QTime(8, 0), yearStart, QTime(16, 30),
                                             {{CalNoEnd, 1},
                                              {CalEveryWeekday, 1},
                                              {CalRecurring, 1},
                                              {CalRecurrenceType, calDaily}}));
    // Tonight's night duty of the mechanic at the sewers, 22:00 to 06:00.
    m_appointments.insert(3,
                          appointmentText(3, 2, today, QTime(22, 0), today.addDays(1), QTime(6, 0),
                                          {{CalPerson, 3}, {CalNotify, calSmsAndVoice}}));
    m_appointments.insert(4, appointmentText(4, 1, today.addDays(1), QTime(10, 0), today.addDays(1),
                                             QTime(12, 0), {{CalPerson, 2}, {CalNotify, 1}}));
    m_appointments.insert(5, appointmentText(5, 2, monday.addDays(1), QTime(13, 0),
                                             monday.addDays(1), QTime(15, 30)));
    m_appointments.insert(6, appointmentText(6, 2, monday.addDays(7 + 2), QTime(9, 0),
                                             monday.addDays(7 + 2), QTime(11, 0)));
}

QString DemoCalendar::groups() const
{
    // A QMap gives its values by ascending key, so the groups come in the order of their numbers.
    return QStringList(m_groups.values()).join(QLatin1Char(';'));
}

QString DemoCalendar::appointments(int year) const
{
    QStringList shown;
    for (const QString &text : m_appointments) {
        const QStringList fields = text.split(calendarFieldSeparator);
        // The moments start with the four digits of the year. A missing or unreadable field gives
        // 0 rather than an error.
        const int startYear = fields.value(CalStart).left(4).toInt();
        const int endYear = fields.value(CalEnd).left(4).toInt();
        const bool series = fields.value(CalRecurring) == QLatin1String("1");
        // A series counts for its first year and every later one, whatever its end. A single
        // appointment counts for each year from its start to its end.
        if ((series && startYear <= year) || (startYear <= year && year <= endYear))
            shown.append(text);
    }
    return shown.join(QLatin1Char(';'));
}

int DemoCalendar::numberOf(const QString &text)
{
    // Text that does not start with a number gives 0, which store() treats as a new record. No
    // record is filed under 0, so a removal with such a text changes nothing.
    return text.section(calendarFieldSeparator, 0, 0).toInt();
}

QString DemoCalendar::withNumber(const QString &text, int number, QChar separator)
{
    // Only the part before the first separator is exchanged: "0|2|..." with number 1000 becomes
    // "1000|2|...". A text without separator becomes the bare number.
    const int end = text.indexOf(separator);
    return QString::number(number) + (end < 0 ? QString() : text.mid(end));
}

QString DemoCalendar::store(QMap<int, QString> &records, int &next, const QString &text)
{
    int number = numberOf(text);
    // A positive number is kept and replaces the record filed under it. New numbers start at 1000
    // for appointments and 100 for groups, clear of the demo records' own.
    if (number <= 0)
        number = next++;
    // The number is written into the text as well, so that the caller's answer tells the display
    // which number its new record got.
    const QString stored = withNumber(text, number, calendarFieldSeparator);
    records.insert(number, stored);
    return stored;
}

QString DemoCalendar::saveAppointment(const QString &text)
{
    // Longer texts pass, as only missing fields make a record unreadable.
    if (text.split(calendarFieldSeparator).size() < appointmentFields)
        return {};
    return store(m_appointments, m_nextAppointment, text);
}

void DemoCalendar::removeAppointment(const QString &text)
{
    m_appointments.remove(numberOf(text));
}

QString DemoCalendar::saveGroup(const QString &text)
{
    // A group needs at least one "$" between its own fields and its sections; nothing else about
    // it is checked.
    if (!text.contains(calendarSectionSeparator))
        return {};
    return store(m_groups, m_nextGroup, text);
}

void DemoCalendar::removeGroup(const QString &text)
{
    m_groups.remove(numberOf(text));
}

// Copyright (c) Vistrel developers
#include "roster/appointmentdata.h"

#include "core/timeunits.h"
#include "records/recordtext.h"
#include "roster/recurrencenames.h"

#include <QObject>
#include <QStringList>

namespace {

// Keeps an appointment record consistent while its times and recurrence change, converts it to and
// from a text of fields joined by a bar, and words its recurrence as a sentence. The setters store
// their values and then call refreshRule, as does fromText once the whole record is read, so the
// rule follows the fields. fromText also keeps the raw fields in m_readFields, from which toText
// can give back the spelling it received. The recurrence setters return 1 when they accept their
// arguments and -1 when they refuse them; setRange returns 0 for an unknown type.
constexpr int accepted = 1;
constexpr int refused = -1;
using timeunits::daysPerWeek;
// Eight characters of date and six of time, without separators.
constexpr int stampLength = 14;
constexpr int dateLength = 8;

const QChar appointmentSeparator = QLatin1Char('|');

// Where the fields stand in the text form. Interval comes before day in the monthly fields.
enum Field {
    // Positions count from 0. fromText reads by them and toText lists its values in the same
    // order, so a field moved here must be moved there too. The assertion below checks the count,
    // not the order.
    IdField,
    GroupIdField,
    AllDayField,
    StartField,
    EndField,
    NoEndDateField,
    DailyIntervalField,
    EveryWeekdayField,
    WeeklyIntervalField,
    WeeklyDaysField,
    MonthlyOnDayField,
    MonthlyIntervalField,
    MonthlyDayField,
    MonthlyOrdinalField,
    MonthlyWeekDaysField,
    MonthlyOrdinalIntervalField,
    YearlyOnDateField,
    YearlyIntervalField,
    YearlyDayField,
    YearlyMonthField,
    YearlyOrdinalField,
    YearlyWeekDaysField,
    YearlyOrdinalMonthField,
    RecurringField,
    RecurrenceTypeField,
    RangeTypeField,
    OccurrencesField,
    PersonIdField,
    NotifyFlagsField,
};
static_assert(NotifyFlagsField + 1 == AppointmentData::textFieldCount, "29 fields");

QString flagText(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

/// Written from date and time apart, so that a moment in the spring-forward hour, which Qt 5
/// cannot format as a QDateTime, is written as it stands.
QString momentText(const QDateTime &moment)
{
    // A missing date or time gives an empty field, which still holds its place between the
    // separators so that later fields do not shift.
    if (!moment.date().isValid() || !moment.time().isValid())
        return {};
    return moment.date().toString(QStringLiteral("yyyyMMdd")) +
           moment.time().toString(QStringLiteral("HHmmss"));
}

/// Reads "yyyyMMddHHmmss" as date and time apart, for the same reason; false for anything else.
bool readMoment(const QString &text, QDateTime &moment)
{
    // The length is checked first, so an empty field is turned down here. The moment passed in is
    // written only on success: "20240305143000" sets 5 March 2024, 14:30:00, and "20240305"
    // changes nothing.
    if (text.size() != stampLength)
        return false;
    const QDate date = QDate::fromString(text.left(dateLength), QStringLiteral("yyyyMMdd"));
    const QTime time = QTime::fromString(text.mid(dateLength), QStringLiteral("HHmmss"));
    if (!date.isValid() || !time.isValid())
        return false;
    moment = QDateTime(date, time);
    return true;
}

QString number(int value)
{
    return QString::number(value);
}

} // namespace

void AppointmentData::setStart(const QDateTime &start)
{
    m_start = start;
    refreshRule();
}

void AppointmentData::setEnd(const QDateTime &end)
{
    m_end = end;
    refreshRule();
}

void AppointmentData::setTimes(const QDateTime &a, const QDateTime &b)
{
    m_start = a;
    // Date and time are compared apart. If b is earlier than a, the end is set to the start and
    // the two are not swapped: a at 10:00 with b at 09:00 on the same day gives 10:00 for both.
    const bool bEarlier = b.date() < a.date() || (b.date() == a.date() && b.time() < a.time());
    m_end = bEarlier ? a : b;
    refreshRule();
}

void AppointmentData::setAllDay(bool allDay)
{
    m_allDay = allDay;
    refreshRule();
}

int AppointmentData::setDaily(int interval, bool everyWeekday)
{
    // Refusal comes before any assignment, so a refused call leaves the earlier recurrence as it
    // was. The other recurrence setters check first in the same way.
    if (interval <= 0 && !everyWeekday)
        return refused;
    m_series.recurring = true;
    m_series.recurrenceType = Daily;
    // A positive interval wins over the flag: (3, true) stores interval 3 and no weekday rule,
    // while (0, true) stores 0 and the weekday rule. The two are thus never both set here.
    m_series.dailyInterval = interval > 0 ? interval : 0;
    m_series.everyWeekday = interval <= 0;
    refreshRule();
    return accepted;
}

int AppointmentData::setWeekly(int interval, int days)
{
    if (interval <= 0 || days <= 0)
        return refused;
    // Values of the other recurrence kinds are left in place; the type tells which group of fields
    // recurrenceText reads.
    m_series.recurring = true;
    m_series.recurrenceType = Weekly;
    m_series.weeklyInterval = interval;
    // The days are a bit mask, one bit per weekday: 5 is 1 + 4, the days at index 0 and 2.
    m_series.weeklyDays = days;
    refreshRule();
    return accepted;
}

int AppointmentData::setMonthly(bool onDay, int day, int interval, int ordinal, int days,
                                int ordinalInterval)
{
    // Each form is checked only if its leading number is positive: a day needs an interval, and an
    // ordinal needs weekdays and its own interval.
    if ((day > 0 && interval <= 0) || (ordinal > 0 && (days <= 0 || ordinalInterval <= 0)))
        return refused;
    m_series.recurring = true;
    m_series.recurrenceType = Monthly;
    m_series.monthlyOnDay = onDay;
    // The day number decides which form is kept, and the other form's fields are zeroed. Day 15
    // with interval 2 clears the ordinal, its weekdays and its interval. onDay is stored as given
    // and recurrenceText goes by it, so callers must pass a flag that agrees with the day.
    const bool dayForm = day > 0;
    m_series.monthlyDay = dayForm ? day : 0;
    m_series.monthlyInterval = dayForm ? interval : 0;
    m_series.monthlyOrdinal = dayForm ? 0 : ordinal;
    m_series.monthlyWeekDays = dayForm ? 0 : days;
    m_series.monthlyOrdinalInterval = dayForm ? 0 : ordinalInterval;
    refreshRule();
    return accepted;
}

int AppointmentData::setYearly(bool onDate, int interval, int day, int month, int ordinal, int days,
                               int ordinalMonth)
{
    // Only the interval is checked; day, month, ordinal and weekdays are stored without a range
    // check.
    if (interval <= 0)
        return refused;
    m_series.recurring = true;
    m_series.recurrenceType = Yearly;
    m_series.yearlyOnDate = onDate;
    m_series.yearlyInterval = interval;
    // Here the flag, not the day number, picks the form. With onDate set, day and month are kept
    // and the three ordinal fields become 0; otherwise it is the reverse.
    m_series.yearlyDay = onDate ? day : 0;
    m_series.yearlyMonth = onDate ? month : 0;
    m_series.yearlyOrdinal = onDate ? 0 : ordinal;
    m_series.yearlyWeekDays = onDate ? 0 : days;
    m_series.yearlyOrdinalMonth = onDate ? 0 : ordinalMonth;
    refreshRule();
    return accepted;
}

int AppointmentData::setRange(int type, int count, const QDate &date)
{
    switch (type) {
    case NoEnd:
        m_series.noEndDate = true;
        m_series.occurrences = 0;
        break;
    case EndAfterCount:
        m_series.occurrences = count;
        m_series.noEndDate = false;
        break;
    case EndByDate:
        // This range has no date field of its own: it moves the appointment's end to the given
        // date. The time of day is kept, or midnight is used if there was none. The occurrence
        // count keeps its earlier value.
        m_end = QDateTime(date, m_end.time().isValid() ? m_end.time() : QTime(0, 0));
        m_series.noEndDate = false;
        break;
    default:
        // An unknown type leaves before the range type is set and the rule refreshed, so nothing
        // changes.
        return 0;
    }
    m_series.rangeType = type;
    refreshRule();
    return accepted;
}

void AppointmentData::clearRecurrence()
{
    // The range settings go with the pattern, since they are in the same structure. An end moved
    // by setRange stays where it is.
    m_series = Series();
    refreshRule();
}

bool AppointmentData::startsBefore(const AppointmentData &other) const
{
    // The time counts only when the dates are equal. Equal starts give false both ways round,
    // which sorting with this comparison needs.
    if (m_start.date() != other.m_start.date())
        return m_start.date() < other.m_start.date();
    return m_start.time() < other.m_start.time();
}

QString AppointmentData::toText() const
{
    // What the server sent comes back as it came while the appointment still holds what it
    // read as ("007", "2" for yes, an empty number), and so do fields after the last one known.
    const auto kept = [this](Field field, qint64 value) {
        // A record that was not read from text has no kept fields, so the fallback is the plain
        // number.
        return records::keptNumberText(m_readFields.value(field, QString::number(value)), value);
    };
    const auto keptFlag = [this](Field field, bool value) {
        // The size is checked because at() must not be called past the end, and the list is empty
        // until a text has been read.
        return m_readFields.size() > field ? records::keptFlagText(m_readFields.at(field), value)
                                           : flagText(value);
    };
    // The two moments are the only fields always written from their current values, without
    // looking at the text read.
    QStringList fields = {
        kept(IdField, m_id),
        kept(GroupIdField, m_groupId),
        keptFlag(AllDayField, m_allDay),
        momentText(m_start),
        momentText(m_end),
        keptFlag(NoEndDateField, m_series.noEndDate),
        kept(DailyIntervalField, m_series.dailyInterval),
        keptFlag(EveryWeekdayField, m_series.everyWeekday),
        kept(WeeklyIntervalField, m_series.weeklyInterval),
        kept(WeeklyDaysField, m_series.weeklyDays),
        keptFlag(MonthlyOnDayField, m_series.monthlyOnDay),
        kept(MonthlyIntervalField, m_series.monthlyInterval),
        kept(MonthlyDayField, m_series.monthlyDay),
        kept(MonthlyOrdinalField, m_series.monthlyOrdinal),
        kept(MonthlyWeekDaysField, m_series.monthlyWeekDays),
        kept(MonthlyOrdinalIntervalField, m_series.monthlyOrdinalInterval),
        keptFlag(YearlyOnDateField, m_series.yearlyOnDate),
        kept(YearlyIntervalField, m_series.yearlyInterval),
        kept(YearlyDayField, m_series.yearlyDay),
        kept(YearlyMonthField, m_series.yearlyMonth),
        kept(YearlyOrdinalField, m_series.yearlyOrdinal),
        kept(YearlyWeekDaysField, m_series.yearlyWeekDays),
        kept(YearlyOrdinalMonthField, m_series.yearlyOrdinalMonth),
        keptFlag(RecurringField, m_series.recurring),
        kept(RecurrenceTypeField, m_series.recurrenceType),
        kept(RangeTypeField, m_series.rangeType),
        kept(OccurrencesField, m_series.occurrences),
        kept(PersonIdField, m_personId),
        kept(NotifyFlagsField, qint64(m_notifyFlags)),
    };
    // mid() gives an empty list when there are no further fields, so the text then has exactly the
    // known ones.
    fields += m_readFields.mid(textFieldCount);
    return fields.join(appointmentSeparator);
}

bool AppointmentData::fromText(const QString &text)
{
    const QStringList fields = text.split(appointmentSeparator);
    // Checked before anything is assigned, so a text that is too short leaves the record
    // untouched. Extra fields are accepted.
    if (fields.size() < textFieldCount)
        return false;

    // A field that is not a number reads as 0 and does not fail the whole text.
    const auto integer = [&fields](Field field) { return fields.at(field).toInt(); };
    // Any positive number means yes, so "2" is true, while "0", "-1" and an empty field are false.
    const auto flag = [&integer](Field field) { return integer(field) > 0; };

    m_id = integer(IdField);
    m_groupId = integer(GroupIdField);
    m_allDay = flag(AllDayField);
    // The result is not used: a field that cannot be read leaves the moment as it was, and reading
    // goes on.
    readMoment(fields.at(StartField), m_start);
    readMoment(fields.at(EndField), m_end);
    m_series.noEndDate = flag(NoEndDateField);
    m_series.dailyInterval = integer(DailyIntervalField);
    m_series.everyWeekday = flag(EveryWeekdayField);
    m_series.weeklyInterval = integer(WeeklyIntervalField);
    m_series.weeklyDays = integer(WeeklyDaysField);
    m_series.monthlyOnDay = flag(MonthlyOnDayField);
    m_series.monthlyInterval = integer(MonthlyIntervalField);
    m_series.monthlyDay = integer(MonthlyDayField);
    m_series.monthlyOrdinal = integer(MonthlyOrdinalField);
    m_series.monthlyWeekDays = integer(MonthlyWeekDaysField);
    m_series.monthlyOrdinalInterval = integer(MonthlyOrdinalIntervalField);
    m_series.yearlyOnDate = flag(YearlyOnDateField);
    m_series.yearlyInterval = integer(YearlyIntervalField);
    m_series.yearlyDay = integer(YearlyDayField);
    m_series.yearlyMonth = integer(YearlyMonthField);
    m_series.yearlyOrdinal = integer(YearlyOrdinalField);
    m_series.yearlyWeekDays = integer(YearlyWeekDaysField);
    m_series.yearlyOrdinalMonth = integer(YearlyOrdinalMonthField);
    m_series.recurring = flag(RecurringField);
    m_series.recurrenceType = integer(RecurrenceTypeField);
    m_series.rangeType = integer(RangeTypeField);
    m_series.occurrences = integer(OccurrencesField);
    m_personId = integer(PersonIdField);
    // Read as a wide integer and cut to its low 16 bits, so 65537 becomes 1.
    m_notifyFlags = quint16(fields.at(NotifyFlagsField).toLongLong());
    // The whole list is kept, including fields past the known ones, because toText takes both the
    // original spellings and the extra fields from it.
    m_readFields = fields;
    refreshRule();
    return true;
}

QString AppointmentData::recurrenceText() const
{
    // The words are translated in the context "QObject"; the patterns stand as they are.
    const QString every = QObject::tr("Every");
    // Only the type is looked at, not the recurring flag; a type outside these four gives an empty
    // text.
    switch (m_series.recurrenceType) {
    case Daily:
        // Tested before the interval, because setDaily leaves the interval at 0 for the weekday
        // rule. Otherwise an interval of 3 reads "Every 3 day(s)".
        if (m_series.everyWeekday)
            return QObject::tr("Every weekday");
        if (m_series.dailyInterval == 1)
            return QStringLiteral("%1 %2").arg(every, QObject::tr("day"));
        return QStringLiteral("%1 %2 %3")
            .arg(every, number(m_series.dailyInterval), QObject::tr("day(s)"));
    case Weekly: {
        if (m_series.weeklyDays <= 0)
            return {};
        QStringList days;
        // Tests the bits from lowest to highest, so the days are named in bit order. With interval
        // 2 and mask 5 the text is "Every 2 weeks on " followed by the names for 1 and 4.
        for (int index = 0; index < daysPerWeek; ++index) {
            if (m_series.weeklyDays & (1 << index))
                days.append(weekdayName(1 << index));
        }
        const QString dayList = days.join(QStringLiteral(", "));
        if (m_series.weeklyInterval == 1)
            return QStringLiteral("%1 %2 %3 ").arg(every, QObject::tr("week"), QObject::tr("on")) +
                   dayList;
        return QStringLiteral("%1 %2 %3 %4 ")
                   .arg(every, number(m_series.weeklyInterval), QObject::tr("weeks"),
                        QObject::tr("on")) +
               dayList;
    }
    case Monthly:
        if (m_series.monthlyOnDay) {
            // An interval of 1 drops the number: day 15 reads "Every day 15 of every month", and
            // with interval 2 "Every day 15 of every 2 months".
            if (m_series.monthlyInterval == 1)
                return QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(every, QObject::tr("day"), number(m_series.monthlyDay),
                         QObject::tr("of every"), QObject::tr("month"));
            return QStringLiteral("%1 %2 %3 %4 %5 %6")
                .arg(every, QObject::tr("day"), number(m_series.monthlyDay),
                     QObject::tr("of every"), number(m_series.monthlyInterval),
                     QObject::tr("months"));
        }
        // The mask goes to weekdayName whole, not split into single days as in the weekly text. An
        // interval of 3 ends the sentence with "of every 3 months".
        return every + QLatin1Char(' ') + ordinalName(m_series.monthlyOrdinal) + QLatin1Char(' ') +
               weekdayName(m_series.monthlyWeekDays) +
               QStringLiteral(" %1 ").arg(QObject::tr("of every")) +
               (m_series.monthlyOrdinalInterval == 1
                    ? QStringLiteral("%1").arg(QObject::tr("month"))
                    : QStringLiteral("%1 %2").arg(number(m_series.monthlyOrdinalInterval),
                                                  QObject::tr("months")));
    case Yearly: {
        // Both yearly forms share this opening and its trailing blank. Interval 2 with day 5 and
        // month 3 gives "Every 2 years on 5 " and then the name of month 3.
        const QString head =
            m_series.yearlyInterval == 1
                ? QStringLiteral("%1 %2 ").arg(every, QObject::tr("year"))
                : QStringLiteral("%1 %2 %3 ")
                      .arg(every, number(m_series.yearlyInterval), QObject::tr("years"));
        if (m_series.yearlyOnDate)
            return head +
                   QStringLiteral("%1 %2 ").arg(QObject::tr("on"), number(m_series.yearlyDay)) +
                   monthName(m_series.yearlyMonth);
        return head + QStringLiteral("%1 ").arg(QObject::tr("on the")) +
               ordinalName(m_series.yearlyOrdinal) + QLatin1Char(' ') +
               weekdayName(m_series.yearlyWeekDays) +
               QStringLiteral(" %1 %2").arg(QObject::tr("of"),
                                            monthName(m_series.yearlyOrdinalMonth));
    }
    default:
        return {};
    }
}

// Copyright (c) Vistrel developers
#include "roster/appointmentdata.h"

#include "core/timeunits.h"
#include "records/recordtext.h"
#include "roster/recurrencenames.h"

#include <QObject>
#include <QStringList>

namespace {

constexpr int accepted = 1;
constexpr int refused = -1;
using timeunits::daysPerWeek;
constexpr int stampLength = 14;
constexpr int dateLength = 8;

const QChar appointmentSeparator = QLatin1Char('|');

// Where the fields stand in the text form. Interval comes before day in the monthly fields.
enum Field {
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
    if (!moment.date().isValid() || !moment.time().isValid())
        return {};
    return moment.date().toString(QStringLiteral("yyyyMMdd")) +
           moment.time().toString(QStringLiteral("HHmmss"));
}

/// Reads "yyyyMMddHHmmss" as date and time apart, for the same reason; false for anything else.
bool readMoment(const QString &text, QDateTime &moment)
{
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
    if (interval <= 0 && !everyWeekday)
        return refused;
    m_recurring = true;
    m_recurrenceType = Daily;
    m_dailyInterval = interval > 0 ? interval : 0;
    m_everyWeekday = interval <= 0;
    refreshRule();
    return accepted;
}

int AppointmentData::setWeekly(int interval, int days)
{
    if (interval <= 0 || days <= 0)
        return refused;
    m_recurring = true;
    m_recurrenceType = Weekly;
    m_weeklyInterval = interval;
    m_weeklyDays = days;
    refreshRule();
    return accepted;
}

int AppointmentData::setMonthly(bool onDay, int day, int interval, int ordinal, int days,
                                int ordinalInterval)
{
    if ((day > 0 && interval <= 0) || (ordinal > 0 && (days <= 0 || ordinalInterval <= 0)))
        return refused;
    m_recurring = true;
    m_recurrenceType = Monthly;
    m_monthlyOnDay = onDay;
    const bool dayForm = day > 0;
    m_monthlyDay = dayForm ? day : 0;
    m_monthlyInterval = dayForm ? interval : 0;
    m_monthlyOrdinal = dayForm ? 0 : ordinal;
    m_monthlyWeekDays = dayForm ? 0 : days;
    m_monthlyOrdinalInterval = dayForm ? 0 : ordinalInterval;
    refreshRule();
    return accepted;
}

int AppointmentData::setYearly(bool onDate, int interval, int day, int month, int ordinal, int days,
                               int ordinalMonth)
{
    if (interval <= 0)
        return refused;
    m_recurring = true;
    m_recurrenceType = Yearly;
    m_yearlyOnDate = onDate;
    m_yearlyInterval = interval;
    m_yearlyDay = onDate ? day : 0;
    m_yearlyMonth = onDate ? month : 0;
    m_yearlyOrdinal = onDate ? 0 : ordinal;
    m_yearlyWeekDays = onDate ? 0 : days;
    m_yearlyOrdinalMonth = onDate ? 0 : ordinalMonth;
    refreshRule();
    return accepted;
}

int AppointmentData::setRange(int type, int count, const QDate &date)
{
    switch (type) {
    case NoEnd:
        m_noEndDate = true;
        m_occurrences = 0;
        break;
    case EndAfterCount:
        m_occurrences = count;
        m_noEndDate = false;
        break;
    case EndByDate:
        m_end = QDateTime(date, m_end.time().isValid() ? m_end.time() : QTime(0, 0));
        m_noEndDate = false;
        break;
    default:
        return 0;
    }
    m_rangeType = type;
    refreshRule();
    return accepted;
}

void AppointmentData::clearRecurrence()
{
    AppointmentData single;
    single.m_id = m_id;
    single.m_groupId = m_groupId;
    single.m_personId = m_personId;
    single.m_start = m_start;
    single.m_end = m_end;
    single.m_allDay = m_allDay;
    single.m_notifyFlags = m_notifyFlags;
    single.m_readFields = m_readFields;
    *this = single;
    refreshRule();
}

bool AppointmentData::startsBefore(const AppointmentData &other) const
{
    if (m_start.date() != other.m_start.date())
        return m_start.date() < other.m_start.date();
    return m_start.time() < other.m_start.time();
}

QString AppointmentData::toText() const
{
    // What the server sent comes back as it came while the appointment still holds what it
    // read as ("007", "2" for yes, an empty number), and so do fields after the last one known.
    const auto kept = [this](Field field, qint64 value) {
        return records::keptNumberText(m_readFields.value(field, QString::number(value)), value);
    };
    const auto keptFlag = [this](Field field, bool value) {
        return m_readFields.size() > field ? records::keptFlagText(m_readFields.at(field), value)
                                           : flagText(value);
    };
    QStringList fields = {
        kept(IdField, m_id),
        kept(GroupIdField, m_groupId),
        keptFlag(AllDayField, m_allDay),
        momentText(m_start),
        momentText(m_end),
        keptFlag(NoEndDateField, m_noEndDate),
        kept(DailyIntervalField, m_dailyInterval),
        keptFlag(EveryWeekdayField, m_everyWeekday),
        kept(WeeklyIntervalField, m_weeklyInterval),
        kept(WeeklyDaysField, m_weeklyDays),
        keptFlag(MonthlyOnDayField, m_monthlyOnDay),
        kept(MonthlyIntervalField, m_monthlyInterval),
        kept(MonthlyDayField, m_monthlyDay),
        kept(MonthlyOrdinalField, m_monthlyOrdinal),
        kept(MonthlyWeekDaysField, m_monthlyWeekDays),
        kept(MonthlyOrdinalIntervalField, m_monthlyOrdinalInterval),
        keptFlag(YearlyOnDateField, m_yearlyOnDate),
        kept(YearlyIntervalField, m_yearlyInterval),
        kept(YearlyDayField, m_yearlyDay),
        kept(YearlyMonthField, m_yearlyMonth),
        kept(YearlyOrdinalField, m_yearlyOrdinal),
        kept(YearlyWeekDaysField, m_yearlyWeekDays),
        kept(YearlyOrdinalMonthField, m_yearlyOrdinalMonth),
        keptFlag(RecurringField, m_recurring),
        kept(RecurrenceTypeField, m_recurrenceType),
        kept(RangeTypeField, m_rangeType),
        kept(OccurrencesField, m_occurrences),
        kept(PersonIdField, m_personId),
        kept(NotifyFlagsField, qint64(m_notifyFlags)),
    };
    fields += m_readFields.mid(textFieldCount);
    return fields.join(appointmentSeparator);
}

bool AppointmentData::fromText(const QString &text)
{
    const QStringList fields = text.split(appointmentSeparator);
    if (fields.size() < textFieldCount)
        return false;

    const auto integer = [&fields](Field field) { return fields.at(field).toInt(); };
    const auto flag = [&integer](Field field) { return integer(field) > 0; };

    m_id = integer(IdField);
    m_groupId = integer(GroupIdField);
    m_allDay = flag(AllDayField);
    readMoment(fields.at(StartField), m_start);
    readMoment(fields.at(EndField), m_end);
    m_noEndDate = flag(NoEndDateField);
    m_dailyInterval = integer(DailyIntervalField);
    m_everyWeekday = flag(EveryWeekdayField);
    m_weeklyInterval = integer(WeeklyIntervalField);
    m_weeklyDays = integer(WeeklyDaysField);
    m_monthlyOnDay = flag(MonthlyOnDayField);
    m_monthlyInterval = integer(MonthlyIntervalField);
    m_monthlyDay = integer(MonthlyDayField);
    m_monthlyOrdinal = integer(MonthlyOrdinalField);
    m_monthlyWeekDays = integer(MonthlyWeekDaysField);
    m_monthlyOrdinalInterval = integer(MonthlyOrdinalIntervalField);
    m_yearlyOnDate = flag(YearlyOnDateField);
    m_yearlyInterval = integer(YearlyIntervalField);
    m_yearlyDay = integer(YearlyDayField);
    m_yearlyMonth = integer(YearlyMonthField);
    m_yearlyOrdinal = integer(YearlyOrdinalField);
    m_yearlyWeekDays = integer(YearlyWeekDaysField);
    m_yearlyOrdinalMonth = integer(YearlyOrdinalMonthField);
    m_recurring = flag(RecurringField);
    m_recurrenceType = integer(RecurrenceTypeField);
    m_rangeType = integer(RangeTypeField);
    m_occurrences = integer(OccurrencesField);
    m_personId = integer(PersonIdField);
    m_notifyFlags = quint16(fields.at(NotifyFlagsField).toLongLong());
    m_readFields = fields;
    refreshRule();
    return true;
}

QString AppointmentData::recurrenceText() const
{
    // The words are translated in the context "QObject"; the patterns stand as they are.
    const QString every = QObject::tr("Every");
    switch (m_recurrenceType) {
    case Daily:
        if (m_everyWeekday)
            return QObject::tr("Every weekday");
        if (m_dailyInterval == 1)
            return QStringLiteral("%1 %2").arg(every, QObject::tr("day"));
        return QStringLiteral("%1 %2 %3")
            .arg(every, number(m_dailyInterval), QObject::tr("day(s)"));
    case Weekly: {
        if (m_weeklyDays <= 0)
            return {};
        QStringList days;
        for (int index = 0; index < daysPerWeek; ++index) {
            if (m_weeklyDays & (1 << index))
                days.append(weekdayName(1 << index));
        }
        const QString dayList = days.join(QStringLiteral(", "));
        if (m_weeklyInterval == 1)
            return QStringLiteral("%1 %2 %3 ").arg(every, QObject::tr("week"), QObject::tr("on")) +
                   dayList;
        return QStringLiteral("%1 %2 %3 %4 ")
                   .arg(every, number(m_weeklyInterval), QObject::tr("weeks"), QObject::tr("on")) +
               dayList;
    }
    case Monthly:
        if (m_monthlyOnDay) {
            if (m_monthlyInterval == 1)
                return QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(every, QObject::tr("day"), number(m_monthlyDay), QObject::tr("of every"),
                         QObject::tr("month"));
            return QStringLiteral("%1 %2 %3 %4 %5 %6")
                .arg(every, QObject::tr("day"), number(m_monthlyDay), QObject::tr("of every"),
                     number(m_monthlyInterval), QObject::tr("months"));
        }
        return every + QLatin1Char(' ') + ordinalName(m_monthlyOrdinal) + QLatin1Char(' ') +
               weekdayName(m_monthlyWeekDays) +
               QStringLiteral(" %1 ").arg(QObject::tr("of every")) +
               (m_monthlyOrdinalInterval == 1
                    ? QStringLiteral("%1").arg(QObject::tr("month"))
                    : QStringLiteral("%1 %2").arg(number(m_monthlyOrdinalInterval),
                                                  QObject::tr("months")));
    case Yearly: {
        const QString head = m_yearlyInterval == 1
                                 ? QStringLiteral("%1 %2 ").arg(every, QObject::tr("year"))
                                 : QStringLiteral("%1 %2 %3 ")
                                       .arg(every, number(m_yearlyInterval), QObject::tr("years"));
        if (m_yearlyOnDate)
            return head + QStringLiteral("%1 %2 ").arg(QObject::tr("on"), number(m_yearlyDay)) +
                   monthName(m_yearlyMonth);
        return head + QStringLiteral("%1 ").arg(QObject::tr("on the")) +
               ordinalName(m_yearlyOrdinal) + QLatin1Char(' ') + weekdayName(m_yearlyWeekDays) +
               QStringLiteral(" %1 %2").arg(QObject::tr("of"), monthName(m_yearlyOrdinalMonth));
    }
    default:
        return {};
    }
}

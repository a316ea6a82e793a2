// Copyright (c) Vistrel developers
// The date rules of an appointment: which dates a series occurs on, where it ends and which
// quarter-hours of a day it covers. Everything is counted in calendar days, months and years
// and in times of day, never in seconds, so that summer time moves nothing.
#include "roster/appointmentdata.h"

#include "core/timeunits.h"

#include <algorithm>
#include <limits>

namespace {

using timeunits::daysPerWeek;
constexpr int monthsPerYear = 12;
constexpr int lastWorkday = 5; // Friday
constexpr int minutesPerSlot = 15;
using timeunits::minutesPerHour;
constexpr int allWeekdays = 0x7f;
// Moments are written with four-digit years: a series that would end later has no end date.
constexpr int latestYear = 9999;
// Upper bound for the month steps in seriesEndDate, 9999 × 12 = 119988; the next line does the
// same for days. Both are coarse, as they ignore the start, so the resulting year is checked again
// at the end.
constexpr qint64 latestMonth = qint64(latestYear) * monthsPerYear;
constexpr qint64 latestDays = qint64(latestYear) * 366;
// Stands for a series without an end: no Julian day is greater, so the upper check in occursOn
// needs no special case.
constexpr qint64 noLimit = std::numeric_limits<qint64>::max();

constexpr int monthLengths[monthsPerYear] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// `month` must be 1 to 12, since it indexes the table; clampedDate checks that before it calls.
int daysInMonth(int year, int month)
{
    return month == 2 && QDate::isLeapYear(year) ? 29 : monthLengths[month - 1];
}

/// ISO weekday (Monday 1) of a Julian day, as QDate counts it.
int weekdayOfDay(qint64 day)
{
    // Julian day 0 is a Monday, so the remainder by 7 counts from Monday. A C++ remainder of a
    // negative number is never positive, hence the shifted form: day -1 gives 0 + 7 - 1 + 1 = 7,
    // Sunday.
    return int(day >= 0 ? day % daysPerWeek : ((day + 1) % daysPerWeek) + daysPerWeek - 1) + 1;
}

int weekdayBitOfDay(qint64 day)
{
    return 1 << (weekdayOfDay(day) - 1);
}

// Numbers the months without gaps, so a distance is a plain subtraction even across a year's end:
// November 2024 is 24298 and January 2025 is 24300, two months apart.
int monthIndex(int year, int month)
{
    return year * monthsPerYear + month - 1;
}

/// Whether `count` steps of `size` stay below `limit`; both are at least 0.
bool fits(qint64 count, qint64 size, qint64 limit)
{
    // Divides the limit instead of multiplying the steps, so the check itself cannot overflow. The
    // test for size 0 must come before the division.
    return size == 0 || count <= limit / size;
}

/// The day of the month of the `ordinal` weekday of `bits` in a month: the first to fourth, or
/// the last (5), whether that is the fourth or the fifth. With several weekdays, the latest of
/// them, so that a repetition ends after all its occurrences.
int ordinalDay(int year, int month, int bits, int ordinal)
{
    const int firstWeekday = QDate(year, month, 1).dayOfWeek();
    const int length = daysInMonth(year, month);
    int weekdays = bits & allWeekdays;
    // Without any weekday bit weekDayIndex answers 0, so Monday is used and the result is still a
    // real day of the month.
    if (weekdays == 0)
        weekdays = 1 << AppointmentData::weekDayIndex(bits);
    int latest = 0;
    for (int index = 0; index < daysPerWeek; ++index) {
        if (!(weekdays & (1 << index)))
            continue;
        // Day of the first such weekday, 1 to 7. In a month that begins on a Wednesday (3), Monday
        // (index 0) gives 1 + (0 + 1 - 3 + 7) % 7 = 6; adding 7 keeps the remainder from going
        // negative.
        const int first = 1 + (index + 1 - firstWeekday + daysPerWeek) % daysPerWeek;
        // An ordinal outside 2 to 5 keeps this first day. For the last one in a 30-day month, a
        // first day of 2 gives 30, while 3 gives 24 because 31 would be past the month.
        int day = first;
        if (ordinal >= AppointmentData::Second && ordinal <= AppointmentData::Fourth)
            day = first + daysPerWeek * (ordinal - 1);
        else if (ordinal == AppointmentData::Last)
            day = first + 4 * daysPerWeek <= length ? first + 4 * daysPerWeek
                                                    : first + 3 * daysPerWeek;
        latest = std::max(latest, day);
    }
    return latest;
}

/// Whether a day of the month is the `ordinal` one of its weekday.
bool isOrdinalDay(int year, int month, int day, int ordinal)
{
    // True when a week later is already the next month: in a month of 31 days, for days 25 to 31.
    if (ordinal == AppointmentData::Last)
        return day + daysPerWeek > daysInMonth(year, month);
    // Days 1 to 7 give 1, days 8 to 14 give 2. Days from 29 on give 5, which cannot match here
    // because Last is answered above.
    return (day - 1) / daysPerWeek + 1 == ordinal;
}

/// A day of a month, or the month's last day when it is shorter; invalid for a day below 1, a
/// month outside 1 to 12 or a year beyond what moments can be written with.
QDate clampedDate(qint64 year, int month, int day)
{
    // The range check must come first: only then does the 64-bit year fit an int and the month
    // index the length table.
    if (year < 1 || year > latestYear || month < 1 || month > monthsPerYear || day < 1)
        return {};
    return QDate(int(year), month, std::min(day, daysInMonth(int(year), month)));
}

QDate dateOfMonthIndex(qint64 index, int day)
{
    // Reverses monthIndex: 24290 gives year 2024 and remainder 2, so March.
    return clampedDate(index / monthsPerYear, int(index % monthsPerYear) + 1, day);
}

} // namespace

int AppointmentData::weekDayIndex(int bits)
{
    for (int index = daysPerWeek - 1; index > 0; --index) {
        if (bits & (1 << index))
            return index;
    }
    return 0;
}

int AppointmentData::ordinalInMonth(const QDate &date)
{
    return (date.day() - 1) / daysPerWeek + 1;
}

bool AppointmentData::isLastOfWeekdayInMonth(const QDate &date)
{
    return date.day() + daysPerWeek > date.daysInMonth();
}

int AppointmentData::slotOf(const QTime &time)
{
    // Rounds down to the quarter-hour begun: 8:50 is minute 530 and slot 35, 23:59 is slot 95. The
    // time must be valid, which refreshRule checks before calling.
    return (time.hour() * minutesPerHour + time.minute()) / minutesPerSlot;
}

// Has to run after every change to the start, the end, the all-day flag or the series, because
// occursOn and slotSpans rely on m_rule. It may call seriesEndDate before m_rule is stored, since
// that method reads the fields and not the rule.
void AppointmentData::refreshRule()
{
    Rule rule;
    const QDate startDate = m_start.date();
    const QDate endDate = m_end.date();
    const QTime startTime = m_start.time();
    const QTime endTime = m_end.time();
    rule.hasStart = startDate.isValid();
    if (rule.hasStart) {
        rule.startDay = startDate.toJulianDay();
        rule.startMonday = rule.startDay - (startDate.dayOfWeek() - 1);
        rule.startMonth = monthIndex(startDate.year(), startDate.month());
        rule.startYear = startDate.year();
    }
    // Without an end date a single appointment covers its start date alone.
    rule.endDay = endDate.isValid() ? endDate.toJulianDay() : rule.startDay;
    rule.startSlot = startTime.isValid() ? slotOf(startTime) : 0;
    rule.endSlot = endTime.isValid() ? slotOf(endTime) : rule.startSlot;
    // Compares the times and not the slots: 8:05 to 8:10 shares slot 32 but stays within the day.
    // Equal times count as overnight, so 8:00 to 8:00 lasts 24 hours.
    rule.overnight = m_series.recurring && !m_allDay && startTime.isValid() && endTime.isValid() &&
                     endTime <= startTime;

    // Stays unlimited unless the range gives an end. An end-date range without a valid end date
    // gets the day before the start instead, so that occursOn refuses every date.
    rule.lastDay = noLimit;
    QDate last;
    if (m_series.rangeType == EndByDate)
        rule.lastDay = endDate.isValid() ? endDate.toJulianDay() : rule.startDay - 1;
    else if (m_series.rangeType == EndAfterCount && seriesEndDate(last))
        rule.lastDay = last.toJulianDay();
    m_rule = rule;
}

// Writes `date` only when it answers true. The result is an upper bound and need not be an
// occurrence itself.
bool AppointmentData::seriesEndDate(QDate &date) const
{
    if (m_series.rangeType == NoEnd)
        return false;
    if (m_series.rangeType == EndByDate) {
        if (!m_end.date().isValid())
            return false;
        date = m_end.date();
        return true;
    }
    // A count range, and like it any other range type a record may carry.
    if (m_series.occurrences <= 0)
        return false;
    if (!m_series.recurring) {
        if (!m_end.date().isValid())
            return false;
        date = m_end.date();
        return true;
    }
    const QDate start = m_start.date();
    if (!start.isValid())
        return false;

    // The start's own repetition is the first, so a count of c ends c - 1 intervals later.
    const qint64 repeats = qint64(m_series.occurrences) - 1;
    const qint64 startDay = start.toJulianDay();
    const qint64 startMonday = startDay - (start.dayOfWeek() - 1);
    QDate result;
    switch (m_series.recurrenceType) {
    case Daily:
        if (m_series.everyWeekday) {
            // For Monday to Friday a repetition is a week: a count of 3 ends on the Friday two
            // weeks after the start's week.
            if (!fits(repeats, daysPerWeek, latestDays))
                return false;
            result = QDate::fromJulianDay(startMonday + daysPerWeek * repeats + lastWorkday - 1);
        } else {
            // An interval of 0 or less has no end here and no occurrence in matchesPattern. Every
            // 3 days with a count of 4 ends 9 days after the start.
            if (m_series.dailyInterval <= 0 || !fits(repeats, m_series.dailyInterval, latestDays))
                return false;
            result = QDate::fromJulianDay(startDay + m_series.dailyInterval * repeats);
        }
        break;
    case Weekly:
        if (m_series.weeklyDays <= 0 || m_series.weeklyInterval <= 0 ||
            !fits(repeats, qint64(daysPerWeek) * m_series.weeklyInterval, latestDays))
            return false;
        // Counts from the Monday of the start's week to the latest chosen weekday, so the final
        // week keeps all its days. Every 2 weeks on Monday and Friday, count 3: 7 × 2 × 2 + 4 = 32
        // days after that Monday.
        result = QDate::fromJulianDay(startMonday +
                                      qint64(daysPerWeek) * m_series.weeklyInterval * repeats +
                                      weekDayIndex(m_series.weeklyDays));
        break;
    case Monthly: {
        const int interval =
            m_series.monthlyDay != 0 ? m_series.monthlyInterval : m_series.monthlyOrdinalInterval;
        if (interval <= 0 || !fits(repeats, interval, latestMonth))
            return false;
        // From November 2024, every 2 months with a count of 3: 24298 + 4 = 24302, March 2025.
        const qint64 month = monthIndex(start.year(), start.month()) + interval * repeats;
        if (m_series.monthlyDay != 0) {
            result = dateOfMonthIndex(month, m_series.monthlyDay);
        } else {
            // The first of the month only tests that the month can be written; otherwise the
            // result stays invalid and is refused below.
            const QDate first = dateOfMonthIndex(month, 1);
            if (first.isValid())
                result = QDate(first.year(), first.month(),
                               ordinalDay(first.year(), first.month(), m_series.monthlyWeekDays,
                                          m_series.monthlyOrdinal));
        }
        break;
    }
    case Yearly: {
        if (m_series.yearlyInterval <= 0 || !fits(repeats, m_series.yearlyInterval, latestYear))
            return false;
        const qint64 year = start.year() + m_series.yearlyInterval * repeats;
        if (m_series.yearlyOnDate) {
            // February 29 becomes February 28 in a common year, so the bound exists even where the
            // pattern has no occurrence.
            result = clampedDate(year, m_series.yearlyMonth, m_series.yearlyDay);
        } else {
            const QDate first = clampedDate(year, m_series.yearlyOrdinalMonth, 1);
            if (first.isValid())
                result = QDate(first.year(), first.month(),
                               ordinalDay(first.year(), first.month(), m_series.yearlyWeekDays,
                                          m_series.yearlyOrdinal));
        }
        break;
    }
    default:
        return false;
    }
    // Catches invalid dates from the branches above, and day or week steps that passed the coarse
    // limit but ran beyond year 9999.
    if (!result.isValid() || result.year() > latestYear)
        return false;
    date = result;
    return true;
}

bool AppointmentData::occursOn(const QDate &date) const
{
    if (!m_rule.hasStart || !date.isValid())
        return false;
    const qint64 day = date.toJulianDay();
    if (!m_series.recurring)
        return day == m_rule.startDay || day == m_rule.endDay ||
               (day > m_rule.startDay && day < m_rule.endDay);
    // Past this check the day is not before the start, so the distances in matchesPattern are
    // never negative.
    if (day < m_rule.startDay || day > m_rule.lastDay)
        return false;
    return matchesPattern(date, day);
}

bool AppointmentData::matchesPattern(const QDate &date, qint64 day) const
{
    switch (m_series.recurrenceType) {
    case Daily:
        if (m_series.everyWeekday)
            return weekdayOfDay(day) <= lastWorkday;
        return m_series.dailyInterval > 0 && (day - m_rule.startDay) % m_series.dailyInterval == 0;
    case Weekly:
        // Weeks run from Monday, not from the start's weekday: with a start on Wednesday and an
        // interval of 2, the following Monday is in week 1 and is skipped.
        return m_series.weeklyDays > 0 && m_series.weeklyInterval > 0 &&
               (m_series.weeklyDays & weekdayBitOfDay(day)) &&
               ((day - m_rule.startMonday) / daysPerWeek) % m_series.weeklyInterval == 0;
    case Monthly: {
        int year = 0;
        int month = 0;
        int dayOfMonth = 0;
        date.getDate(&year, &month, &dayOfMonth);
        const int months = monthIndex(year, month) - m_rule.startMonth;
        // The day must match exactly, without the clamping of seriesEndDate: day 31 has no
        // occurrence in April.
        if (m_series.monthlyDay != 0)
            return m_series.monthlyInterval > 0 && dayOfMonth == m_series.monthlyDay &&
                   months % m_series.monthlyInterval == 0;
        return m_series.monthlyOrdinalInterval > 0 &&
               (m_series.monthlyWeekDays & weekdayBitOfDay(day)) &&
               months % m_series.monthlyOrdinalInterval == 0 &&
               isOrdinalDay(year, month, dayOfMonth, m_series.monthlyOrdinal);
    }
    case Yearly: {
        int year = 0;
        int month = 0;
        int dayOfMonth = 0;
        date.getDate(&year, &month, &dayOfMonth);
        if (m_series.yearlyInterval <= 0 ||
            (year - m_rule.startYear) % m_series.yearlyInterval != 0)
            return false;
        if (m_series.yearlyOnDate)
            return dayOfMonth == m_series.yearlyDay && month == m_series.yearlyMonth;
        return month == m_series.yearlyOrdinalMonth &&
               (m_series.yearlyWeekDays & weekdayBitOfDay(day)) &&
               isOrdinalDay(year, month, dayOfMonth, m_series.yearlyOrdinal);
    }
    default:
        return false;
    }
}

SlotSpans AppointmentData::slotSpans(const QDate &date) const
{
    SlotSpans spans;
    if (!m_series.recurring) {
        if (!occursOn(date))
            return spans;
        if (m_allDay) {
            spans.append(0, slotsPerDay);
            return spans;
        }
        const qint64 day = date.toJulianDay();
        // From 18:00 to 9:00 the next day gives slots 72 to 96, then 0 to 36; days in between are
        // covered whole.
        const int first = day == m_rule.startDay ? m_rule.startSlot : 0;
        const int last = day == m_rule.endDay  ? m_rule.endSlot
                         : day < m_rule.endDay ? slotsPerDay
                                               : first;
        // Never lets a span end before it begins. A span of no length is still appended, so
        // coversDate answers true for it.
        spans.append(first, std::max(first, last));
        return spans;
    }
    if (m_allDay) {
        if (occursOn(date))
            spans.append(0, slotsPerDay);
        return spans;
    }
    // The morning of a night duty begun the day before comes first.
    if (m_rule.overnight && m_rule.endSlot > 0 && occursOn(date.addDays(-1)))
        spans.append(0, m_rule.endSlot);
    // An overnight occurrence stops at midnight here and its rest belongs to the next date: 22:00
    // to 6:00 gives 88 to 96, then 0 to 24. With the morning above that makes two spans, all that
    // SlotSpans has room for.
    if (occursOn(date))
        spans.append(m_rule.startSlot, m_rule.overnight ? slotsPerDay : m_rule.endSlot);
    return spans;
}

int AppointmentData::firstSlot(const QDate &date) const
{
    // The last span is the one that begins latest: for a nightly 22:00 to 6:00 duty this answers
    // 88, not the morning's 0.
    const SlotSpans spans = slotSpans(date);
    return spans.isEmpty() ? -1 : spans.at(spans.size() - 1).first;
}

int AppointmentData::lastSlot(const QDate &date) const
{
    const SlotSpans spans = slotSpans(date);
    // The end of the span is exclusive, so a part that reaches midnight answers 96.
    return spans.isEmpty() ? -1 : spans.at(spans.size() - 1).last;
}

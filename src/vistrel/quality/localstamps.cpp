// Copyright (c) Vistrel developers
#include "quality/localstamps.h"

#include <QDateTime>

namespace {

constexpr qint64 msPerSecond = 1000;
constexpr qint64 msPerHour = 3600 * msPerSecond;
constexpr qint64 msPerDay = 24 * msPerHour;
// Local time lies at most 14 hours ahead of UTC and 12 behind.
constexpr qint64 mostAhead = 14 * msPerHour;
constexpr qint64 mostBehind = 12 * msPerHour;
constexpr int lastYear = 9999;
constexpr int monthsPerYear = 12;
constexpr int hoursPerDay = 24;
constexpr int minutesPerHour = 60;
constexpr int secondsPerMinute = 60;
constexpr int msPerSecondInt = 1000;

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
qint64 daysFromCivil(int year, int month, int day)
{
    constexpr int daysPerEra = 146097;
    constexpr int yearsPerEra = 400;
    constexpr int epochShift = 719468; // 0000-03-01 to 1970-01-01
    year -= month <= 2 ? 1 : 0;
    const qint64 era = (year >= 0 ? year : year - (yearsPerEra - 1)) / yearsPerEra;
    const qint64 yearOfEra = year - era * yearsPerEra;
    const qint64 dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * daysPerEra + dayOfEra - epochShift;
}

qint64 floorDivide(qint64 value, qint64 divisor)
{
    const qint64 quotient = value / divisor;
    return value % divisor < 0 ? quotient - 1 : quotient;
}

} // namespace

int LocalStamps::utcOffsetAt(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::LocalTime).offsetFromUtc();
}

qint64 LocalStamps::wallMSecs(int year, int month, int day)
{
    return daysFromCivil(year, month, day) * msPerDay;
}

bool LocalStamps::isValidDate(int year, int month, int day)
{
    return year >= 1 && year <= lastYear && month >= 1 && month <= monthsPerYear && day >= 1 &&
           day <= daysInMonth(year, month);
}

bool LocalStamps::convert(const StampParts &parts, Stamp *stamp)
{
    if (!isValidDate(parts.year, parts.month, parts.day) || parts.hour < 0 ||
        parts.hour >= hoursPerDay || parts.minute < 0 || parts.minute >= minutesPerHour ||
        parts.second < 0 || parts.second >= secondsPerMinute || parts.millisecond < 0 ||
        parts.millisecond >= msPerSecondInt)
        return false;
    const int secondOfDay =
        (parts.hour * minutesPerHour + parts.minute) * secondsPerMinute + parts.second;
    const qint64 wall = wallMSecs(parts.year, parts.month, parts.day) + secondOfDay * msPerSecond +
                        parts.millisecond;
    const qint64 hour = floorDivide(wall, msPerHour);
    if (hour != m_hour)
        lookUpHour(hour);
    qint64 instant = wall - m_hourOffsetMs;
    if (!m_hourRegular && !resolve(wall, &instant))
        return false;
    stamp->msecs = instant;
    stamp->dayKey = dayKey(parts.year, parts.month, parts.day);
    stamp->secondOfDay = secondOfDay;
    return true;
}

void LocalStamps::lookUpHour(qint64 hour)
{
    // Every instant whose local time falls in this hour lies in the window below; one offset
    // over the whole window means one instant per wall time, found by subtraction.
    const qint64 start = hour * msPerHour;
    const int before = utcOffsetAt(start - mostAhead);
    const int after = utcOffsetAt(start + msPerHour + mostBehind);
    m_hour = hour;
    m_hourOffsetMs = before * msPerSecond;
    m_hourRegular = before == after && utcOffsetAt(start - m_hourOffsetMs) == before;
}

bool LocalStamps::resolve(qint64 wall, qint64 *instant)
{
    // Near a change of offset a wall time can have no instant (the gap) or two (the repeated
    // hour): try each offset in force around it and keep the earliest instant that shows it.
    const int first = utcOffsetAt(wall - mostAhead);
    const int last = utcOffsetAt(wall + mostBehind);
    const int candidates[] = {first, last, utcOffsetAt(wall - first * msPerSecond),
                              utcOffsetAt(wall - last * msPerSecond)};
    bool found = false;
    for (const int offset : candidates) {
        const qint64 candidate = wall - offset * msPerSecond;
        if (utcOffsetAt(candidate) != offset)
            continue;
        if (!found || candidate < *instant)
            *instant = candidate;
        found = true;
    }
    return found;
}

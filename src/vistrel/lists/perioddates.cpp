// Copyright (c) Vistrel developers
#include "lists/perioddates.h"

// Turns a period into a number of days to go back, and a date range into two filter texts that run
// from midnight of the first day to the last second of the last.
int PeriodDates::daysBack(Period period)
{
    constexpr int week = 7;
    constexpr int month = 31;
    constexpr int year = 365;
    switch (period) {
    case Period::Day:
        return 0;
    case Period::Week:
        return week;
    case Period::Month:
        return month;
    case Period::Year:
        return year;
    }
    // Reached only by a value outside the enumeration, which then counts as a day.
    return 0;
}

QStringList PeriodDates::filterItems(const QDate &first, const QDate &last)
{
    const QString dateFormat = QStringLiteral("yyyyMMdd");
    return {QLatin1String("BeginDate|") + first.toString(dateFormat) + QLatin1String("000000"),
            QLatin1String("EndDate|") + last.toString(dateFormat) + QLatin1String("235959")};
}

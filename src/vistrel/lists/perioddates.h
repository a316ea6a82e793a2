// Copyright (c) Vistrel developers
#pragma once
#include <QDate>
#include <QStringList>

/// The periods of the paged lists' period buttons and the filter items that send a period.
class PeriodDates
{
public:
    enum class Period { Day, Week, Month, Year };

    /// How many days before today the period begins: 0, 7, 31 or 365.
    static int daysBack(Period period);
    static QDate begin(Period period, const QDate &today)
    {
        return today.addDays(-daysBack(period));
    }
    /// "BeginDate|" with the first date and "000000", "EndDate|" with the last and "235959".
    static QStringList filterItems(const QDate &first, const QDate &last);
};

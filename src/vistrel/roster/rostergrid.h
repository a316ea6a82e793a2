// Copyright (c) Vistrel developers
#pragma once
#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

/// The time grid of the duty roster: columns and headers per scale, which half hours of which
/// month text land in which column, ISO weeks, and where a header click leads.
namespace rostergrid {

enum class Scale { Day = 0, Week = 1, Month = 2, Year = 3 };

/// One day of the grid: 48 half hours of the month text `month` ("yyyyMM") from `firstSlot`;
/// in the Day scale each half hour has its own column from `column` on, else all share it.
struct GridDay
{
    QString month;
    int firstSlot = 0;
    int column = 0;
    bool perHalfHour = false;
};

/// 52 or 53: the ISO week of 31 December, or of 24 December when that is week 1.
int weeksInYear(int year);
/// Columns including the blank last one.
int columnCount(Scale scale, const QDate &date);
/// Header texts (translated in the context "DutyRosterWidget"), the last one " ".
QStringList columnHeaders(Scale scale, const QDate &date);
/// The Monday of the ISO week of the date.
QDate weekMonday(const QDate &date);
/// The days the grid reads for the scale around the date (the Week scale from its Monday).
QVector<GridDay> gridDays(Scale scale, const QDate &date);

/// Where a header click on `section` leads: the new date (invalid: the date stays) and scale.
struct HeaderTarget
{
    QDate date;
    Scale scale = Scale::Day;
};
HeaderTarget headerClick(Scale scale, const QDate &date, int section);

/// The colour of a group row in the all-groups view, by slot.
QColor groupColour(int slot);

} // namespace rostergrid

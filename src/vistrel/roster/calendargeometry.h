// Copyright (c) Vistrel developers
#pragma once
#include <QDate>
#include <QVector>

#include <array>

/// The arithmetic of the calendar view's layout pass, apart from the items so that it can be
/// checked on its own: which days a range shows and how the viewport is shared out.
namespace calendargeometry {

/// Seven columns of whole weeks plus up to 14 days of a range that starts on a Sunday.
constexpr int columnCount = 21;
constexpr int maxRangeDays = 70;
constexpr int maxRangeOnlyDays = 14;
constexpr int minHeaderHeight = 40;

enum class DisplayMode { WholeWeeks, RangeOnly };

struct ShownRange
{
    QDate requestedStart;
    QDate requestedEnd;
    QDate firstDate;
    QDate lastDate;
    int weekCount = 0;
};

/// The days shown for a requested range: an end before the start means the start alone, at
/// most 70 days, whole weeks Monday to Sunday or, in range-only mode, at most 14 days in one row.
ShownRange shownRange(const QDate &start, const QDate &end, DisplayMode mode);

/// The column of a row's first day: its weekday in whole weeks, the range start's in range-only.
int firstColumn(const ShownRange &range, DisplayMode mode);
/// How many columns a row uses.
int usedColumns(const ShownRange &range, DisplayMode mode);

/// Day area width shared out over `count` columns from `first`: all to the expanded day
/// (counted from 1 at `first`), or evenly with the remainder to the first column.
std::array<int, columnCount> columnWidths(int dayAreaWidth, int first, int count,
                                          int expandedDay);

/// Height of the weekday header row: 40 plus what the rows cannot share evenly.
int headerHeight(int viewportHeight, int rowCount);
/// Heights of the week rows below the header; an expanded row (index, or -1) takes it all.
QVector<int> weekHeights(int viewportHeight, int headerHeight, int rowCount, int expandedRow,
                         int collapsedHeight);

} // namespace calendargeometry

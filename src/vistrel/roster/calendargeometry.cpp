// Copyright (c) Vistrel developers
#include "roster/calendargeometry.h"

#include "core/timeunits.h"

namespace calendargeometry {

namespace {

using timeunits::daysPerWeek;

} // namespace

ShownRange shownRange(const QDate &start, const QDate &end, DisplayMode mode)
{
    ShownRange range;
    range.requestedStart = start;
    range.requestedEnd = end < start ? start : end;
    // Both end days count, so a range of 70 days ends 69 days after its start.
    if (start.daysTo(range.requestedEnd) > maxRangeDays - 1)
        range.requestedEnd = start.addDays(maxRangeDays - 1);
    if (mode == DisplayMode::RangeOnly) {
        if (start.daysTo(range.requestedEnd) > maxRangeOnlyDays - 1)
            range.requestedEnd = start.addDays(maxRangeOnlyDays - 1);
        range.firstDate = start;
        range.lastDate = range.requestedEnd;
        range.weekCount = 1;
        return range;
    }
    // Weekdays run from 1 for Monday to 7 for Sunday: a Wednesday start goes back 2 days to
    // Monday, a Friday end goes forward 2 days to Sunday.
    range.firstDate = start.addDays(1 - start.dayOfWeek());
    range.lastDate = range.requestedEnd.addDays(daysPerWeek - range.requestedEnd.dayOfWeek());
    // Monday to Sunday with both ends counted divides without remainder: 13 days apart is 14 days,
    // 2 weeks.
    range.weekCount = int((range.firstDate.daysTo(range.lastDate) + 1) / daysPerWeek);
    return range;
}

int firstColumn(const ShownRange &range, DisplayMode mode)
{
    // A range starting on a Sunday begins in column 6, so its 14 days at most reach column 19.
    return mode == DisplayMode::RangeOnly ? range.firstDate.dayOfWeek() - 1 : 0;
}

int usedColumns(const ShownRange &range, DisplayMode mode)
{
    return mode == DisplayMode::RangeOnly ? int(range.firstDate.daysTo(range.lastDate)) + 1
                                          : daysPerWeek;
}

std::array<int, columnCount> columnWidths(int dayAreaWidth, int first, int count, int expandedDay)
{
    std::array<int, columnCount> widths{};
    const auto set = [&widths](int column, int width) {
        if (column >= 0 && column < columnCount)
            widths[std::size_t(column)] = width;
    };
    if (count <= 1) {
        set(first, dayAreaWidth);
    } else if (expandedDay > 0) {
        set(first + expandedDay - 1, dayAreaWidth);
    } else {
        for (int i = 0; i < count; ++i)
            set(first + i, dayAreaWidth / count);
        set(first, dayAreaWidth / count + dayAreaWidth % count);
    }
    return widths;
}

int headerHeight(int viewportHeight, int rowCount)
{
    if (rowCount < 1)
        return 0;
    // A viewport of 500 with 6 rows leaves 460 % 6 = 4, so the header is 44 high and the rows
    // share 456, 76 each.
    return minHeaderHeight + (viewportHeight - minHeaderHeight) % rowCount;
}

QVector<int> weekHeights(int viewportHeight, int headerHeight, int rowCount, int expandedRow,
                         int collapsedHeight)
{
    QVector<int> heights;
    if (rowCount < 1)
        return heights;
    if (expandedRow >= 0 && expandedRow < rowCount) {
        heights.fill(collapsedHeight, rowCount);
        heights[expandedRow] =
            viewportHeight - collapsedHeight * (rowCount - 1) - headerHeight;
        return heights;
    }
    // Divides without remainder when the header height comes from headerHeight() for the same
    // viewport and row count.
    heights.fill((viewportHeight - headerHeight) / rowCount, rowCount);
    return heights;
}

} // namespace calendargeometry

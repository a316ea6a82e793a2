// Copyright (c) Vistrel developers
#pragma once
#include <QFont>
#include <QLinearGradient>
#include <QPen>

/// The fonts, pens, gradients and sizes that every item of one calendar view reads.
class CalendarStyle
{
public:
    CalendarStyle();

    /// A collapsed week row has no height: the expanded week takes the whole area.
    int collapsedWeekHeight() const { return 0; }

    QFont weekFont;
    QFont dayLabelFont;
    QFont headerFont;
    QFont listFont;
    QFont expandedWeekDayFont;
    QFont otherWeekDayFont;

    int leftMargin = 50;
    int rightMargin = 16;
    int quarterHeight = 10;
    int dayHeaderHeight = 30;

    QPen pastPen;
    QPen todayPen;
    QPen futurePen;
    QPen textPen;

    // Linear from (0, 0); the item that copies one sets the final stop to its own height.
    QLinearGradient pastWeekdayGradient;
    QLinearGradient todayWeekdayGradient;
    QLinearGradient futureWeekdayGradient;
    QLinearGradient pastWeekendGradient;
    QLinearGradient todayWeekendGradient;
    QLinearGradient futureWeekendGradient;
};

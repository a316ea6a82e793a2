// Copyright (c) Vistrel developers
#pragma once
#include <QDate>
#include <QFont>
#include <QLinearGradient>
#include <QPen>

#include <array>

/// The fonts, pens, day backgrounds and sizes that every item of one calendar view reads.
class CalendarStyle
{
public:
    /// Where a day stands against today; each has its own pen and backgrounds.
    enum class DayTime { Past, Today, Future };
    /// The pen and backgrounds of one kind of day. The gradients run from (0, 0); the item that
    /// copies one sets the final stop to its own height.
    struct DayLook
    {
        QPen pen;
        QLinearGradient weekday;
        QLinearGradient weekend;

        const QLinearGradient &background(bool isWeekend) const
        {
            return isWeekend ? weekend : weekday;
        }
    };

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

    QPen textPen;

    const DayLook &dayLook(DayTime time) const { return m_dayLooks.at(std::size_t(time)); }
    static DayTime dayTimeOf(const QDate &date, const QDate &today);

private:
    std::array<DayLook, 3> m_dayLooks;
};

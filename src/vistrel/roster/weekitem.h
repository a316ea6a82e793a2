// Copyright (c) Vistrel developers
#pragma once
#include "roster/clickablecalendaritem.h"

#include <QDate>
#include <QFont>
#include <QList>

class ClockBar;
class DayItem;
class QuickCalendarView;
class ScrollAreaItem;

/// One week row of the calendar view: its day cells and, while expanded, a scrolling 24-hour
/// grid with the hour scale on the left. A left click expands or collapses the row.
class WeekItem : public ClickableCalendarItem
{
public:
    WeekItem(QuickCalendarView *view, const QDate &rangeStart, const QDate &rangeEnd,
             QGraphicsItem *parent = nullptr);
    ~WeekItem() override;

    const QDate &weekStart() const { return m_weekStart; }
    const QDate &rangeStart() const { return m_rangeStart; }
    const QDate &rangeEnd() const { return m_rangeEnd; }
    const QList<DayItem *> &days() const { return m_days; }
    ScrollAreaItem *scrollArea() const { return m_scrollArea; }
    CalendarItem *daysItem() const { return m_daysItem; }
    CalendarItem *contentsItem() const { return m_contentsItem; }
    ClockBar *clockBar() const { return m_clockBar; }

    bool containsDate(const QDate &date) const;
    /// The date's column as the view counts expanded days (from 1), or -1 outside the row.
    int columnOf(const QDate &date) const;
    void scrollTo(qreal y);
    /// Unplaces the month bars of the row's appointments before a layout pass.
    void resetBars();

    void layoutChanged() override;
    void dataChanged() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

protected:
    void clicked() override;

private:
    bool isExpanded() const;

    QuickCalendarView *m_view = nullptr;
    CalendarItem *m_daysItem = nullptr;
    CalendarItem *m_scrollContent = nullptr;
    ClockBar *m_clockBar = nullptr;
    CalendarItem *m_contentsItem = nullptr;
    ScrollAreaItem *m_scrollArea = nullptr;
    QDate m_weekStart;
    QDate m_rangeStart;
    QDate m_rangeEnd;
    QList<DayItem *> m_days;
    QFont m_font;
};

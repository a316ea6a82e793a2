// Copyright (c) Vistrel developers
#pragma once
#include "roster/calendaritem.h"

class AppointmentItem;
class DayItem;

/// One day's column of the 24-hour grid: the appointment blocks in their time slots, side by
/// side where they overlap, and a drag over the grid to plan a new appointment.
class DayContentItem : public CalendarItem
{
public:
    /// Pixels per half hour and per quarter-hour slot in the grid.
    static constexpr int halfHourHeight = 20;
    static constexpr int slotHeight = 10;

    explicit DayContentItem(DayItem *day);

    DayItem *day() const { return m_day; }
    int columnCount() const { return m_columnCount; }
    QList<AppointmentItem *> appointmentItems() const;
    bool isSelecting() const { return m_selecting; }
    int selectionStart() const { return m_selectionStart; }
    int selectionLength() const { return m_selectionLength; }

    void dataChanged() override;
    void layoutChanged() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;

private:
    AppointmentItem *itemAt(const QPointF &scenePos) const;

    DayItem *m_day = nullptr;
    int m_columnCount = 1;
    int m_selectionStart = 0;
    int m_selectionLength = 0;
    bool m_selecting = false;
};

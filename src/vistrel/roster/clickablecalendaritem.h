// Copyright (c) Vistrel developers
#pragma once
#include "roster/calendaritem.h"

/// A calendar item that lights up under the mouse and acts on a click: a week row, a day cell
/// or a weekday header. It takes the press and the moves of a drag, so that the click is
/// its own and no item below sees half of it.
class ClickableCalendarItem : public CalendarItem
{
public:
    /// Which buttons make a click.
    enum class ClickButtons { LeftOnly, Any };

    explicit ClickableCalendarItem(ClickButtons buttons, QGraphicsItem *parent = nullptr);

protected:
    bool isHovered() const { return m_hovered; }

    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    /// A click with a button the item takes, on release.
    virtual void clicked() = 0;

private:
    ClickButtons m_buttons = ClickButtons::LeftOnly;
    bool m_hovered = false;
};

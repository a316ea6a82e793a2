// Copyright (c) Vistrel developers
#include "roster/clickablecalendaritem.h"

#include <QGraphicsSceneMouseEvent>

// Turns hover and mouse events into a highlight flag and a call of clicked(), both for the
// subclass to use. Accepting the press makes the item the mouse grabber, which is what brings the
// later moves and the release to it.
ClickableCalendarItem::ClickableCalendarItem(ClickButtons buttons, QGraphicsItem *parent)
    : CalendarItem(parent)
    , m_buttons(buttons)
{
    setAcceptHoverEvents(true);
}

void ClickableCalendarItem::hoverEnterEvent(QGraphicsSceneHoverEvent *)
{
    m_hovered = true;
    update();
}

void ClickableCalendarItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    m_hovered = false;
    update();
}

void ClickableCalendarItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
}

void ClickableCalendarItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
}

void ClickableCalendarItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // With ClickButtons::Any this test is passed over and each button's release counts as a click.
    if (m_buttons == ClickButtons::LeftOnly && event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    clicked();
}

// Copyright (c) Vistrel developers
#include "roster/calendaritem.h"

#include <QPainterPath>

// Keeps one rectangle as both the bounds and the shape of an item, with empty hooks for
// subclasses. A change of size reaches sizeChanged() once the new rectangle is in place; an
// unchanged size stops before it.
CalendarItem::CalendarItem(QGraphicsItem *parent)
    : QGraphicsItem(parent)
{}

QPainterPath CalendarItem::shape() const
{
    QPainterPath path;
    path.addRect(m_rect);
    return path;
}

void CalendarItem::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}

void CalendarItem::setSize(qreal width, qreal height)
{
    if (width == m_rect.width() && height == m_rect.height())
        return;
    // Must run before m_rect changes, because the scene still indexes the item by its old bounds.
    prepareGeometryChange();
    const QSizeF oldSize = m_rect.size();
    m_rect.setWidth(width);
    m_rect.setHeight(height);
    sizeChanged(m_rect.size(), oldSize);
    update();
}

void CalendarItem::sizeChanged(const QSizeF &, const QSizeF &) {}

void CalendarItem::layoutChanged() {}

void CalendarItem::dataChanged() {}

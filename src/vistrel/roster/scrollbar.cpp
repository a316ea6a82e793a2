// Copyright (c) Vistrel developers
#include "roster/scrollbar.h"

#include "roster/scrollareaitem.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Holds a scroll offset and derives from it both the thumb's geometry and the position of the
// area's content. Changes of content height, value or bar size end in layoutChanged, which
// recomputes the thumb and moves the content. Wheel steps through scrollBy and thumb drags both go
// through setValue, so its clamping applies to them too.
constexpr qreal barWidth = 16;
const QColor trackColor(191, 191, 191);
const QColor trackMiddleColor(161, 161, 129);
const QColor thumbPenColor(63, 63, 63);
const QColor thumbColor(255, 255, 255, 127);

} // namespace

ScrollBar::ScrollBar(ScrollAreaItem *area)
    : CalendarItem(area)
    , m_area(area)
{
    setSize(barWidth, barWidth);
    m_ratio = 1; // the resize above is not a change of a bar in use
}

void ScrollBar::setContentHeight(qreal height)
{
    if (height == m_contentHeight)
        return;
    m_contentHeight = height;
    // A bar 300 high over content of 1200 gives 0.25. Empty content gives 0 instead of a division
    // by zero.
    m_ratio = height == 0 ? 0 : rect().height() / height;
    if (m_ratio >= 1)
        m_value = 0;
    layoutChanged();
}

void ScrollBar::setValue(qreal value)
{
    if (value == m_value)
        return;
    // With content 1200 and bar 300 the value stays within 0 and 900; the outer max keeps it from
    // going negative.
    if (m_ratio > 1)
        m_value = 0;
    else
        m_value = std::max<qreal>(0, std::min(value, m_contentHeight - rect().height()));
    layoutChanged();
}

void ScrollBar::scrollBy(qreal delta)
{
    if (m_ratio < 1)
        setValue(m_value + delta);
}

void ScrollBar::sizeChanged(const QSizeF &newSize, const QSizeF &oldSize)
{
    // The offset scales with the bar: growing from 300 to 600 turns 200 into 400 before clamping.
    // An old height of 0 gives factor 0 and so returns to the top.
    const qreal factor = oldSize.height() == 0 ? 0 : newSize.height() / oldSize.height();
    if (factor == 1)
        return;
    m_ratio = m_contentHeight == 0 ? 0 : newSize.height() / m_contentHeight;
    if (m_ratio > 1)
        setValue(0);
    else
        setValue(factor * m_value);
    // setValue leaves an unchanged value alone, but the thumb must follow the new height.
    layoutChanged();
}

void ScrollBar::layoutChanged()
{
    // For bar 300, ratio 0.25 and value 900 the thumb is 75 high at 225, so it ends exactly at the
    // bottom.
    m_thumbHeight = rect().height() * m_ratio;
    m_thumbTop = m_value * m_ratio;
    if (!m_area)
        return;
    if (QGraphicsItem *content = m_area->content())
        content->setPos(0, -m_value);
    m_area->update();
}

void ScrollBar::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const int width = int(rect().width());
    const int height = int(rect().height());
    const int third = height / 3;
    painter->setPen(Qt::NoPen);
    painter->fillRect(0, 0, width, third, trackColor);
    painter->fillRect(0, third, width, third, trackMiddleColor);
    painter->fillRect(0, (2 * height) / 3, width, third, trackColor);
    painter->setPen(thumbPenColor);
    painter->setBrush(thumbColor);
    const int top = int(m_thumbTop);
    const int bottom = int(m_thumbTop + m_thumbHeight - 1);
    painter->drawRect(QRect(QPoint(0, top), QPoint(width - 1, bottom)).adjusted(0, 0, -1, -1));
}

void ScrollBar::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const qreal y = event->pos().y();
    if (y >= m_thumbTop && y <= m_thumbTop + m_thumbHeight) {
        m_dragging = true;
        setCursor(Qt::ClosedHandCursor);
    }
}

void ScrollBar::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_dragging || m_ratio <= 0 || m_ratio >= 1)
        return;
    // Thumb travel is converted to content travel: at ratio 0.25 a move of 10 scrolls by 40, which
    // keeps the thumb under the pointer.
    setValue(m_value + (event->pos().y() - event->lastPos().y()) / m_ratio);
}

void ScrollBar::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
    m_dragging = false;
    setCursor(Qt::ArrowCursor);
}

// Copyright (c) Vistrel developers
#include "roster/scrollareaitem.h"

#include <QGraphicsSceneWheelEvent>
#include <QPainter>

namespace {

// One notch of 120 scrolls 30 pixels.
constexpr int wheelDivisor = 4;
const QColor areaColor(127, 127, 127);

} // namespace

ScrollAreaItem::ScrollAreaItem(QGraphicsItem *parent)
    : CalendarItem(parent)
    , m_bar(this)
    , m_viewport(this)
{
    // Without clipping, scrolled content would be drawn beyond the viewport's edges.
    m_viewport.setFlag(ItemClipsChildrenToShape);
}

void ScrollAreaItem::setContent(QGraphicsItem *item)
{
    if (item) {
        item->setParentItem(&m_viewport);
        m_bar.setContentHeight(item->boundingRect().height());
    }
    m_content = item;
    // The bar's value is applied after its content height is set; at a value of 120 the content's
    // top lies at -120.
    if (item)
        item->setPos(0, -m_bar.value());
}

void ScrollAreaItem::scrollTo(qreal y)
{
    m_bar.setValue(y);
}

void ScrollAreaItem::sizeChanged(const QSizeF &, const QSizeF &)
{
    layoutChanged();
}

void ScrollAreaItem::layoutChanged()
{
    const qreal width = rect().width();
    const qreal height = rect().height();
    const qreal barWidth = m_bar.rect().width();
    // The viewport gets the width the bar leaves: 300 with a bar of 20 gives 280.
    m_viewport.setSize(width - barWidth, height);
    m_bar.setPos(width - barWidth, 0);
    m_bar.setSize(barWidth, height);
    // Measured again here, because the content may have grown or shrunk since setContent.
    if (m_content)
        m_bar.setContentHeight(m_content->boundingRect().height());
}

void ScrollAreaItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setBrush(areaColor);
    // The outline reaches one pixel past the given size, so 1 is taken off to keep it inside the
    // item.
    painter->drawRect(QRect(0, 0, int(rect().width()) - 1, int(rect().height()) - 1));
}

void ScrollAreaItem::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    // A positive delta, the wheel turned away from the user, lowers the bar's value.
    m_bar.scrollBy(-(event->delta() / wheelDivisor));
    layoutChanged();
}

// Copyright (c) Vistrel developers
#include "stations/qgraphicstextitemsized.h"

// A text item that reports the rectangle set through setRect as its bounds.
QGraphicsTextItemSized::QGraphicsTextItemSized(QGraphicsItem *parent)
    : QGraphicsTextItem(parent)
{}

QRectF QGraphicsTextItemSized::boundingRect() const
{
    return m_rect;
}

void QGraphicsTextItemSized::setRect(qreal x1, qreal y1, qreal x2, qreal y2)
{
    // Must precede the change of m_rect, or the scene keeps stale bounds.
    prepareGeometryChange();
    setPos(x1, y1);
    m_rect = QRectF(0, 0, x2 - x1, y2 - y1);
}

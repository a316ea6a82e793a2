// Copyright (c) Vistrel developers
#pragma once
#include <QGraphicsTextItem>

/// A text item whose bounding box is a rectangle of its owner's choosing instead of the extent
/// of its text, so that the link gadget's labels fill their station boxes exactly.
class QGraphicsTextItemSized : public QGraphicsTextItem
{
public:
    explicit QGraphicsTextItemSized(QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    /// Places the item at (x1, y1) with a rectangle of (x2 - x1) by (y2 - y1) at its origin.
    void setRect(qreal x1, qreal y1, qreal x2, qreal y2);

private:
    QRectF m_rect;
};

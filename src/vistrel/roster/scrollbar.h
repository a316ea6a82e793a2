// Copyright (c) Vistrel developers
#pragma once
#include "roster/calendaritem.h"

class ScrollAreaItem;

/// The vertical scroll bar of an expanded week's hour grid: a track and a thumb that can be
/// dragged; `value` is how far the content is scrolled up, in pixels.
class ScrollBar : public CalendarItem
{
public:
    explicit ScrollBar(ScrollAreaItem *area);

    qreal contentHeight() const { return m_contentHeight; }
    qreal value() const { return m_value; }
    /// The visible part of the content; above 1 when it all fits.
    qreal ratio() const { return m_ratio; }
    qreal thumbTop() const { return m_thumbTop; }
    qreal thumbHeight() const { return m_thumbHeight; }
    bool isDragging() const { return m_dragging; }

    void setContentHeight(qreal height);
    void setValue(qreal value);
    void scrollBy(qreal delta);

    void sizeChanged(const QSizeF &newSize, const QSizeF &oldSize) override;
    void layoutChanged() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    ScrollAreaItem *m_area = nullptr;
    qreal m_contentHeight = 0;
    qreal m_value = 0;
    qreal m_ratio = 1;
    qreal m_thumbTop = 0;
    qreal m_thumbHeight = 0;
    bool m_dragging = false;
};

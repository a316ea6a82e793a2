// Copyright (c) Vistrel developers
#pragma once
#include "roster/calendaritem.h"
#include "roster/scrollbar.h"

/// A clipped viewport on one content item with a scroll bar on its right; the wheel scrolls.
class ScrollAreaItem : public CalendarItem
{
public:
    explicit ScrollAreaItem(QGraphicsItem *parent = nullptr);

    ScrollBar &bar() { return m_bar; }
    CalendarItem &viewport() { return m_viewport; }
    QGraphicsItem *content() const { return m_content; }
    /// The item becomes a child of the viewport and so goes with the area.
    void setContent(QGraphicsItem *item);
    void scrollTo(qreal y);

    void sizeChanged(const QSizeF &newSize, const QSizeF &oldSize) override;
    void layoutChanged() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

protected:
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    // Declared before the bar and viewport: they are children of this item and go first.
    QGraphicsItem *m_content = nullptr;
    ScrollBar m_bar;
    CalendarItem m_viewport;
};

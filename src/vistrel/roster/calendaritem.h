// Copyright (c) Vistrel developers
#pragma once
#include <QGraphicsItem>

/// Base of the calendar view's items: a rectangle that the parent places and sizes, then asks
/// to lay out its children (`layoutChanged`) or rebuild from the appointments (`dataChanged`).
/// Plain instances are containers and draw nothing.
class CalendarItem : public QGraphicsItem
{
public:
    explicit CalendarItem(QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override { return m_rect; }
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

    const QRectF &rect() const { return m_rect; }
    void setSize(qreal width, qreal height);

    virtual void sizeChanged(const QSizeF &newSize, const QSizeF &oldSize);
    virtual void layoutChanged();
    virtual void dataChanged();

private:
    QRectF m_rect;
};

// Copyright (c) Vistrel developers
#pragma once
#include "smarttrend/draggablechartitem.h"

#include <QFont>

class QPainterPath;

/// The hover balloon of the smart trend view: a rounded box with the value text and a pointer
/// to the curve point it tells about. Lives in chart coordinates as a child of the chart item.
class Callout : public DraggableChartItem
{
public:
    explicit Callout(QGraphicsItem *parent = nullptr);

    void setText(const QString &text);
    /// The point the balloon points at, in chart coordinates.
    void setAnchor(const QPointF &point);
    QString text() const { return m_text; }

    /// The balloon's outline: `rect` rounded, and a pointer to `anchor` (item coordinates) when
    /// the anchor lies outside it.
    static QPainterPath outline(const QRectF &rect, const QPointF &anchor);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

private:
    QString m_text;
    QRectF m_textRect;
    QRectF m_rect;
    QPointF m_anchor;
    QFont m_font;
};

// Copyright (c) Vistrel developers
#pragma once
#include <QColor>
#include <QGraphicsLineItem>
#include <QPolygonF>

class AnalyseItem;

/// A connector from one station object to another, its head where it meets the end object's
/// outline. Line and head are recomputed on every paint, so the arrow follows its objects.
class Arrow : public QGraphicsLineItem
{
public:
    enum { Type = UserType + 4 };

    Arrow(AnalyseItem *startItem, AnalyseItem *endItem, QGraphicsItem *parent = nullptr,
          QGraphicsScene *scene = nullptr);

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

    AnalyseItem *startItem() const { return m_startItem; }
    AnalyseItem *endItem() const { return m_endItem; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    QPolygonF head() const { return m_head; }

    void updateLine();
    /// Sets the line from the end object's outline to the start object and builds the head;
    /// what `paint` draws.
    void computeHead();

private:
    AnalyseItem *m_startItem; ///< not owned
    AnalyseItem *m_endItem;   ///< not owned
    QColor m_color = Qt::black;
    QPolygonF m_head;
};

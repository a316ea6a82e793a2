// Copyright (c) Vistrel developers
#pragma once
#include <QColor>
#include <QGraphicsItem>
#include <QPointer>

class SmartTrendView;

/// A measuring ruler of the smart trend view: a vertical line across the plot with its time as
/// a label above it, dragged sideways within the plot. Until it is dragged or moved it sticks to
/// the plot's left or right edge. Lives in chart coordinates as a child of the chart item.
class SmartRuler : public QGraphicsItem
{
public:
    SmartRuler(const QColor &color, Qt::PenStyle penStyle, bool stickLeft, bool stickRight,
               SmartTrendView *view, QGraphicsItem *parent = nullptr);

    void setPlotArea(const QRectF &rect);
    /// Places the ruler; it no longer sticks to an edge.
    void moveTo(const QPointF &point);
    void setLabel(const QString &label);

    /// The line and its label, which may stand off-centre at the chart's edges.
    QRectF boundingRect() const override;
    /// What a press grabs: the line and 3 pixels either side.
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

    QPointF position() const { return m_position; }
    QString label() const { return m_label; }
    QRectF plotArea() const { return m_plotArea; }
    QColor color() const { return m_color; }
    Qt::PenStyle penStyle() const { return m_penStyle; }
    bool sticksLeft() const { return m_stickLeft; }
    bool sticksRight() const { return m_stickRight; }
    /// Text line of the label counted upwards from the plot's top, 0 the lowest.
    int labelRow = 0;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QPointer<SmartTrendView> m_view;
    QString m_label;
    QPointF m_position;
    QRectF m_plotArea;
    QColor m_color;
    Qt::PenStyle m_penStyle;
    bool m_stickLeft;
    bool m_stickRight;
};

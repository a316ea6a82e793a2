// Copyright (c) Vistrel developers
#pragma once
#include <QGraphicsItem>

/// A box over the smart trend's chart that the operator drags with the left button.
class DraggableChartItem : public QGraphicsItem
{
public:
    explicit DraggableChartItem(QGraphicsItem *parent = nullptr)
        : QGraphicsItem(parent)
    {}

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    /// Moves the box to where the drag took it (parent coordinates).
    virtual void dragTo(const QPointF &position) { setPos(position); }
};

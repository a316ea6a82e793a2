// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgnode.h"

#include <QPolygonF>

namespace vsvg {

/// A `polygon`; shows a fill level, moves and rotates.
class QSvgPolygon : public QSvgNode
{
public:
    QSvgPolygon(QSvgNode *parent, const QPolygonF &polygon);

    void draw(QPainter *painter, QSvgDrawStates &states) override;
    Kind kind() const override { return Kind::Polygon; }
    QRectF bounds(QPainter *painter, QSvgDrawStates &states) const override;
    bool contains(const QPoint &devicePoint) const override;
    QRectF paintedRect() const override;
    QRectF localRect() const override { return m_referenceRect; }

    void setFillLevel(double fraction, int direction);
    double fillFraction() const { return m_fillFraction; }
    int fillDirection() const { return m_fillDirection; }
    const QPolygonF &polygon() const { return m_polygon; }

private:
    QPolygonF m_polygon;
    QRectF m_referenceRect;
    double m_fillFraction = 1.0;
    int m_fillDirection = BottomUp;
};

} // namespace vsvg

// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgfillableshape.h"

#include <QPolygonF>

namespace vsvg {

/// A `polygon`; shows a fill level, moves and rotates.
class QSvgPolygon : public QSvgFillableShape
{
public:
    QSvgPolygon(QSvgNode *parent, const QPolygonF &polygon);

    void draw(QPainter *painter, QSvgDrawStates &states) override;
    Kind kind() const override { return Kind::Polygon; }
    QRectF bounds(QPainter *painter, QSvgDrawStates &states) const override;
    bool contains(const QPoint &devicePoint) const override;
    QRectF paintedRect() const override;

    const QPolygonF &polygon() const { return m_polygon; }

private:
    QPolygonF m_polygon;
};

} // namespace vsvg

// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgpolygon.h"

#include <QPainterPath>

namespace vsvg {

// Keeps a polygon's points and uses them for drawing, bounds and hit tests. draw() paints between
// applyStyleSet() and revertStyleSet(), so the painter's style changes stay within the element.
// paintedRect() depends on an earlier paint and is empty until wasPainted() holds.
QSvgPolygon::QSvgPolygon(QSvgNode *parent, const QPolygonF &polygon)
    : QSvgFillableShape(parent, polygon.boundingRect())
    , m_polygon(polygon)
{
    m_polygon.detach();
}

void QSvgPolygon::draw(QPainter *painter, QSvgDrawStates &states)
{
    applyStyleSet(painter, states);
    drawWithEffects(painter, states,
                    [&] { painter->drawPolygon(m_polygon, states.fillRule); });
    revertStyleSet(painter, states);
}

QRectF QSvgPolygon::bounds(QPainter *painter, QSvgDrawStates &) const
{
    QPainterPath path;
    path.addPolygon(m_polygon);
    return shapeBounds(painter, path);
}

QRectF QSvgPolygon::paintedRect() const
{
    return wasPainted() ? paintTransform().map(m_polygon).boundingRect() : QRectF();
}

bool QSvgPolygon::contains(const QPoint &devicePoint) const
{
    // local has a meaning only when toPaintCoordinates() succeeds, so the order of this &&
    // matters.
    QPointF local;
    return toPaintCoordinates(devicePoint, &local)
           && m_polygon.containsPoint(local, Qt::WindingFill);
}

} // namespace vsvg

// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgpolygon.h"

#include "pictures/svg/engine/shapeeffects.h"
#include "pictures/svg/engine/svgfillandstroke.h"

#include <QPainterPath>

namespace vsvg {

QSvgPolygon::QSvgPolygon(QSvgNode *parent, const QPolygonF &polygon)
    : QSvgNode(parent)
    , m_polygon(polygon)
    , m_referenceRect(polygon.boundingRect())
{
    m_polygon.detach();
}

void QSvgPolygon::draw(QPainter *painter, QSvgDrawStates &states)
{
    applyStyleSet(painter, states);
    {
        ShapeEffects effects(painter, m_referenceRect, m_fillFraction, m_fillDirection);
        effects.move(*this, m_referenceRect);
        beginRotation(painter, m_referenceRect.center());
        fillAndStroke(painter, states,
                      [&] { painter->drawPolygon(m_polygon, states.fillRule); });
        endRotation(painter);
        recordPaint(painter, m_referenceRect, m_referenceRect.center(), true);
    }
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
    QPointF local;
    return toPaintCoordinates(devicePoint, &local)
           && m_polygon.containsPoint(local, Qt::WindingFill);
}

void QSvgPolygon::setFillLevel(double fraction, int direction)
{
    m_fillFraction = fraction;
    m_fillDirection = direction;
}

} // namespace vsvg

// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgellipse.h"

#include "pictures/svg/engine/shapeeffects.h"
#include "pictures/svg/engine/svgfillandstroke.h"

#include <QPainterPath>

namespace vsvg {

namespace {
QPainterPath ellipsePath(const QRectF &rect)
{
    QPainterPath path;
    path.addEllipse(rect);
    return path;
}
} // namespace

QSvgEllipse::QSvgEllipse(QSvgNode *parent, const QRectF &rect)
    : QSvgNode(parent)
    , m_rect(rect)
{
}

void QSvgEllipse::draw(QPainter *painter, QSvgDrawStates &states)
{
    applyStyleSet(painter, states);
    {
        ShapeEffects effects(painter, m_rect, m_fillFraction, m_fillDirection);
        effects.move(*this, m_rect);
        beginRotation(painter, m_rect.center());
        fillAndStroke(painter, states, [&] { painter->drawEllipse(m_rect); });
        endRotation(painter);
        recordPaint(painter, m_rect, m_rect.center(), true);
    }
    revertStyleSet(painter, states);
}

QRectF QSvgEllipse::bounds(QPainter *painter, QSvgDrawStates &) const
{
    return shapeBounds(painter, ellipsePath(m_rect));
}

bool QSvgEllipse::contains(const QPoint &devicePoint) const
{
    QPointF local;
    return toPaintCoordinates(devicePoint, &local) && ellipsePath(m_rect).contains(local);
}

void QSvgEllipse::setFillLevel(double fraction, int direction)
{
    m_fillFraction = fraction;
    m_fillDirection = direction;
}

} // namespace vsvg

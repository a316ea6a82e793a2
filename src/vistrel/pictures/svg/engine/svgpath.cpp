// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgpath.h"

#include "pictures/svg/engine/shapeeffects.h"
#include "pictures/svg/engine/svgfillandstroke.h"

namespace vsvg {

QSvgPath::QSvgPath(QSvgNode *parent, const QPainterPath &path)
    : QSvgNode(parent)
    , m_path(path)
    , m_referenceRect(path.boundingRect())
{
}

void QSvgPath::draw(QPainter *painter, QSvgDrawStates &states)
{
    applyStyleSet(painter, states);
    m_path.setFillRule(states.fillRule);
    {
        ShapeEffects effects(painter, m_referenceRect, m_fillFraction, m_fillDirection);
        if (strokeProgress() > -1)
            applyStrokeProgress(painter, m_path.length());
        // The geometry never changes, so its bounds at construction are its current bounds.
        effects.move(*this, m_referenceRect);
        beginRotation(painter, m_referenceRect.center());
        fillAndStroke(painter, states, [&] { painter->drawPath(m_path); });
        endRotation(painter);
        recordPaint(painter, m_referenceRect, m_referenceRect.center(), true);
    }
    revertStyleSet(painter, states);
}

QRectF QSvgPath::bounds(QPainter *painter, QSvgDrawStates &) const
{
    return shapeBounds(painter, m_path);
}

QRectF QSvgPath::paintedRect() const
{
    return wasPainted() ? paintTransform().map(m_path).boundingRect() : QRectF();
}

bool QSvgPath::contains(const QPoint &devicePoint) const
{
    QPointF local;
    return toPaintCoordinates(devicePoint, &local) && m_path.contains(local);
}

void QSvgPath::setFillLevel(double fraction, int direction)
{
    m_fillFraction = fraction;
    m_fillDirection = direction;
}

} // namespace vsvg

// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgpath.h"

namespace vsvg {

QSvgPath::QSvgPath(QSvgNode *parent, const QPainterPath &path)
    // The geometry never changes, so its bounds now are its bounds at every paint.
    : QSvgFillableShape(parent, path.boundingRect())
    , m_path(path)
{
}

void QSvgPath::draw(QPainter *painter, QSvgDrawStates &states)
{
    applyStyleSet(painter, states);
    m_path.setFillRule(states.fillRule);
    // Changes the shared stroke property, not the painter: it shows from the next paint on.
    if (strokeProgress() > -1)
        applyStrokeProgress(painter, m_path.length());
    drawWithEffects(painter, states, [&] { painter->drawPath(m_path); });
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

} // namespace vsvg

// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgrect.h"

#include <QPainterPath>

namespace vsvg {

// Draws a rectangle, square or rounded, from the base's reference() rectangle, which also serves
// bounds and hit tests. contains() builds on paintedRect(), so before the first paint it tests an
// empty rectangle and hits nothing.
QSvgRect::QSvgRect(QSvgNode *parent, const QRectF &rect, int rx, int ry)
    : QSvgFillableShape(parent, rect)
    , m_rx(rx)
    , m_ry(ry)
{
}

void QSvgRect::draw(QPainter *painter, QSvgDrawStates &states)
{
    applyStyleSet(painter, states);
    drawWithEffects(painter, states, [&] {
        // One radius other than zero is enough to take the rounded branch.
        if (m_rx != 0 || m_ry != 0)
            painter->drawRoundedRect(reference(), m_rx, m_ry, Qt::RelativeSize);
        else
            painter->drawRect(reference());
    });
    revertStyleSet(painter, states);
}

QRectF QSvgRect::bounds(QPainter *painter, QSvgDrawStates &) const
{
    QPainterPath path;
    path.addRect(reference());
    return shapeBounds(painter, path);
}

QRectF QSvgRect::paintedRect() const
{
    // mapRect() gives the upright rectangle around the mapped corners, so a rotated shape reports
    // a larger area than it fills.
    return wasPainted() ? paintTransform().mapRect(reference()) : QRectF();
}

bool QSvgRect::contains(const QPoint &devicePoint) const
{
    return paintedRect().contains(devicePoint);
}

} // namespace vsvg

// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgrect.h"

#include "pictures/svg/engine/shapeeffects.h"
#include "pictures/svg/engine/svgfillandstroke.h"

#include <QPainterPath>

namespace vsvg {

QSvgRect::QSvgRect(QSvgNode *parent, const QRectF &rect, int rx, int ry)
    : QSvgNode(parent)
    , m_rect(rect)
    , m_rx(rx)
    , m_ry(ry)
{
}

void QSvgRect::draw(QPainter *painter, QSvgDrawStates &states)
{
    applyStyleSet(painter, states);
    {
        ShapeEffects effects(painter, m_rect, m_fillFraction, m_fillDirection);
        effects.move(*this, m_rect);
        beginRotation(painter, m_rect.center());
        fillAndStroke(painter, states, [&] {
            if (m_rx != 0 || m_ry != 0)
                painter->drawRoundedRect(m_rect, m_rx, m_ry, Qt::RelativeSize);
            else
                painter->drawRect(m_rect);
        });
        endRotation(painter);
        recordPaint(painter, m_rect, m_rect.center(), true);
    }
    revertStyleSet(painter, states);
}

QRectF QSvgRect::bounds(QPainter *painter, QSvgDrawStates &) const
{
    QPainterPath path;
    path.addRect(m_rect);
    return shapeBounds(painter, path);
}

QRectF QSvgRect::paintedRect() const
{
    return wasPainted() ? paintTransform().mapRect(m_rect) : QRectF();
}

bool QSvgRect::contains(const QPoint &devicePoint) const
{
    return paintedRect().contains(devicePoint);
}

void QSvgRect::setFillLevel(double fraction, int direction)
{
    m_fillFraction = fraction;
    m_fillDirection = direction;
}

} // namespace vsvg

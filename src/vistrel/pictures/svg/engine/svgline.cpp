// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgline.h"

#include "pictures/svg/engine/svgdrawstates.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vsvg {

// Paints a straight segment with the pen its styles set, and records where it went. Drawing nests
// strictly: styles, then rotation, then stroke opacity, undone in reverse.
QSvgLine::QSvgLine(QSvgNode *parent, const QLineF &line)
    : QSvgNode(parent)
    , m_line(line)
{
}

void QSvgLine::draw(QPainter *painter, QSvgDrawStates &states)
{
    applyStyleSet(painter, states);
    if (strokeProgress() > -1)
        applyStrokeProgress(painter, m_line.length());
    // Lines turn about the vertical extent laid on the x axis, not about their midpoint.
    const QPointF reference(std::abs(m_line.y2() - m_line.y1()), 0);
    beginRotation(painter, reference);
    if (painter->pen().widthF() != 0) {
        const double opacity = painter->opacity();
        painter->setOpacity(opacity * states.strokeOpacity);
        painter->drawLine(m_line);
        painter->setOpacity(opacity);
    }
    endRotation(painter);
    // The rectangle may have a negative size, which recordPaint() normalizes; a horizontal line
    // has zero height but still gains the stroke margin.
    recordPaint(painter, QRectF(m_line.p1(), m_line.p2()), reference, true);
    revertStyleSet(painter, states);
}

QRectF QSvgLine::bounds(QPainter *painter, QSvgDrawStates &) const
{
    // Without an effective pen the box spans the two mapped end points, and normalized() keeps its
    // size non-negative.
    if (std::abs(effectivePenWidth(painter)) <= 1e-12) {
        const QTransform &world = painter->worldTransform();
        return QRectF(world.map(m_line.p1()), world.map(m_line.p2())).normalized();
    }
    QPainterPath path(m_line.p1());
    path.lineTo(m_line.p2());
    return shapeBounds(painter, path);
}

} // namespace vsvg

// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgellipse.h"

#include <QPainterPath>

namespace vsvg {

namespace {
// Draws an ellipse through the painter, and builds the same ellipse as a path where its outline is
// needed, for the bounds and the hit test. All three start from the reference rectangle, so they
// agree.
QPainterPath ellipsePath(const QRectF &rect)
{
    QPainterPath path;
    path.addEllipse(rect);
    return path;
}
} // namespace

QSvgEllipse::QSvgEllipse(QSvgNode *parent, const QRectF &rect)
    : QSvgFillableShape(parent, rect)
{
}

void QSvgEllipse::draw(QPainter *painter, QSvgDrawStates &states)
{
    applyStyleSet(painter, states);
    drawWithEffects(painter, states, [&] { painter->drawEllipse(reference()); });
    revertStyleSet(painter, states);
}

QRectF QSvgEllipse::bounds(QPainter *painter, QSvgDrawStates &) const
{
    return shapeBounds(painter, ellipsePath(reference()));
}

bool QSvgEllipse::contains(const QPoint &devicePoint) const
{
    // Read only when the conversion succeeds; otherwise the && stops and the point counts as
    // outside.
    QPointF local;
    return toPaintCoordinates(devicePoint, &local) && ellipsePath(reference()).contains(local);
}

} // namespace vsvg

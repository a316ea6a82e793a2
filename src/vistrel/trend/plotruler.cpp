// Copyright (c) Vistrel developers
#include "trend/plotruler.h"

#include <QPainter>

namespace {
// Places and paints a vertical ruler with its time label. setPlotRect() moves the ruler to its
// edge for as long as it snaps, and setPosition() ends the snapping. draw() takes only x from the
// position; the vertical extent comes from the rectangle it is given.
constexpr double triangleHeight = 6.0;
constexpr double triangleHalf = 3.0;
} // namespace

PlotRuler::PlotRuler(const QColor &color, int penStyle, bool snapLeft, bool snapRight)
    : color(color)
    , penStyle(penStyle)
    , snapLeft(snapLeft)
    , snapRight(snapRight)
{}

void PlotRuler::setPlotRect(const QRectF &rect)
{
    plotRect = rect;
    if (snapLeft)
        position = QPointF(rect.left(), rect.top());
    else if (snapRight)
        position = QPointF(rect.left() + rect.width(), rect.top());
}

void PlotRuler::setPosition(const QPointF &point)
{
    // Cleared before the test, so a point outside the plot also ends the snapping, though the
    // ruler stays where it was. Later setPlotRect() calls then no longer move it.
    snapLeft = snapRight = false;
    // Edges included, unlike QRectF::contains for the right and bottom edge of a null size.
    if (point.x() >= plotRect.left() && point.x() <= plotRect.right() &&
        point.y() >= plotRect.top() && point.y() <= plotRect.bottom()) {
        position = point;
    }
}

void PlotRuler::draw(QPainter *painter, const QRect &rect)
{
    const double px = position.x();
    painter->setPen(QPen(QBrush(color, Qt::SolidPattern), 1, Qt::PenStyle(penStyle), Qt::SquareCap,
                         Qt::BevelJoin));
    painter->drawLine(int(px), rect.top(), int(px), rect.bottom());
    const QColor black(0, 0, 0);
    painter->setPen(black);
    painter->setBrush(black);
    // The triangles stand on the plot's edges and point inwards, each 6 pixels deep and 6 wide.
    const QPointF top[] = {QPointF(px, rect.top() + triangleHeight),
                           QPointF(px - triangleHalf, rect.top()),
                           QPointF(px + triangleHalf, rect.top())};
    const QPointF bottom[] = {QPointF(px, rect.bottom() - triangleHeight),
                              QPointF(px - triangleHalf, rect.bottom()),
                              QPointF(px + triangleHalf, rect.bottom())};
    painter->drawPolygon(top, 3);
    painter->drawPolygon(bottom, 3);
    // Measured with the painter's font, the one drawText() uses below, and not with the item's
    // own.
    const QFontMetrics metrics = painter->fontMetrics();
    const float width = float(metrics.horizontalAdvance(text));
    const int height = metrics.height();
    // A stamp centred on a ruler at the plot's edge covered the value labels beside it: it stays
    // above the plot.
    double left = px - width / 2;
    // QRect::right() is the last pixel inside, hence the + 1. With the plot from 50, 400 wide, a
    // 60 wide label of a ruler at 450 moves from 420 to 390. A label wider than the plot stays
    // centred, as it would leave qBound() a lower limit above the upper.
    if (double(width) <= double(rect.width()))
        left = qBound(double(rect.left()), left, double(rect.right() + 1) - double(width));
    // With text 15 high, row 0 starts 16 pixels above the plot and row 1 31, which leaves one
    // pixel free between the lowest label and the plot.
    painter->drawText(QRect(int(left), int(rect.top() - height * (labelRow + 1) - 1), int(width),
                            height),
                      Qt::AlignCenter, text);
}

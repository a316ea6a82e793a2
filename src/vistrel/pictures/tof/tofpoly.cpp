// Copyright (c) Vistrel developers
#include "pictures/tof/tofpoly.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

// Paints a polygon through its points and scales them along with the rectangle. Without a
// fillStyle one call fills and outlines it; with one, the shape is filled through a clip on
// levelFillRect and then outlined. The smaller of pointCount and the list's size limits the points
// read.
void tofPoly::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const int count = std::min(pointCount, points.size());
    QBrush brush;
    if (count < 1 || !beginPaint(painter, &brush))
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QPoint *corners = points.constData();
    if (fillStyle.isEmpty()) {
        if (gradient > 0)
            brush = gradientBrush(brush.color(), xl, yl, xr, yr);
        painter->setBrush(brush);
        painter->drawPolygon(corners, count, Qt::OddEvenFill);
        return;
    }
    const QRect part = levelFillRect();
    if (part.width() <= 0 || part.height() <= 0)
        return;
    QPolygonF outline;
    outline.reserve(count);
    for (int i = 0; i < count; ++i)
        outline.append(QPointF(corners[i]));
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(outline);
    path.closeSubpath();
    painter->save();
    // The clip stays on for the outline too, so that also shows only inside the level; restore
    // brings back the previous clip.
    painter->setClipRect(part, Qt::ReplaceClip);
    const QBrush partBrush = gradient > 0
                                 ? gradientBrush(brush.color(), part.x(), part.y(),
                                                 part.x() + part.width(), part.y() + part.height())
                                 : brush;
    painter->fillPath(path, partBrush);
    painter->setBrush(Qt::NoBrush);
    painter->drawPolygon(corners, count, Qt::OddEvenFill);
    painter->restore();
}

void tofPoly::scaleBy(float factor)
{
    tofObject::scaleBy(factor);
    // Truncation adds up over calls: 5 scaled by 0.5 is 2, and scaled back by 2 is 4.
    for (QPoint &point : points)
        point =
            QPoint(truncated(double(factor) * point.x()), truncated(double(factor) * point.y()));
}

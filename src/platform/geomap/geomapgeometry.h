// Copyright (c) Vistrel developers
#pragma once
#include <QGeoCoordinate>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QVector>

class QPen;
struct GeoPaintFrame;

/// Geometry shared by the map object kinds. Paths are kept as normalised Web Mercator points,
/// projected once, so that drawing at any zoom level only scales them.
namespace geomapgeometry {

QVector<QPointF> projected(const QList<QGeoCoordinate> &path);
/// Bounds of normalised points in world pixels, grown by `margin` pixels on every side; an
/// empty path gives a null rectangle.
QRectF worldBounds(const QVector<QPointF> &normalised, double worldSize, double margin);
QPolygonF toDevice(const QVector<QPointF> &normalised, const GeoPaintFrame &frame);
QPolygonF toWorld(const QVector<QPointF> &normalised, double worldSize);
/// Pixels from the point to the nearest segment (the closing one too when `closed`).
double distanceToPath(const QPolygonF &world, const QPointF &point, bool closed);
/// The width a pen draws with; a cosmetic pen of width 0 draws one pixel.
double penWidth(const QPen &pen);
/// True when the point lies in the rectangle, its right and bottom edges excluded: the
/// rectangle of a picture 10 pixels wide holds x from its left edge up to, not including, 10.
inline bool holds(const QRectF &rect, const QPointF &point)
{
    return point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top() &&
           point.y() < rect.bottom();
}
/// How far a shape drawn with the pen reaches beyond its geometry, hit margin included.
double outlineMargin(const QPen &pen);

} // namespace geomapgeometry

// Copyright (c) Vistrel developers
#include "geomap/geomapgeometry.h"

#include "geomap/geomapobject.h"
#include "geomap/webmercator.h"

#include <QLineF>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <limits>

namespace geomapgeometry {

// Turns geographic paths into points that can be scaled cheaply, and measures them for bounds and
// hit tests. A path is projected once to normalised points; these are then multiplied by the world
// size for world pixels, or mapped through the frame for painting. Distances are measured on the
// world polygon, so they come out in pixels. The pen helpers supply the margin by which bounds
// must grow to cover the outline and near hits.
QVector<QPointF> projected(const QList<QGeoCoordinate> &path)
{
    QVector<QPointF> points;
    points.reserve(path.size());
    for (const QGeoCoordinate &coordinate : path) {
        // An invalid point cannot be placed; it is left out rather than drawn at NaN.
        if (coordinate.isValid())
            points.append(webmercator::project(coordinate));
    }
    return points;
}

QRectF worldBounds(const QVector<QPointF> &normalised, double worldSize, double margin)
{
    if (normalised.isEmpty())
        return {};
    // Starting from the opposite extremes lets the first point set all four edges.
    double left = std::numeric_limits<double>::max();
    double top = left;
    double right = -left;
    double bottom = -left;
    for (const QPointF &point : normalised) {
        left = std::min(left, point.x());
        right = std::max(right, point.x());
        top = std::min(top, point.y());
        bottom = std::max(bottom, point.y());
    }
    return QRectF(QPointF(left, top) * worldSize, QPointF(right, bottom) * worldSize)
        .adjusted(-margin, -margin, margin, margin);
}

QPolygonF toDevice(const QVector<QPointF> &normalised, const GeoPaintFrame &frame)
{
    QPolygonF polygon;
    polygon.reserve(normalised.size());
    for (const QPointF &point : normalised)
        polygon.append(frame.toDevice(point));
    return polygon;
}

QPolygonF toWorld(const QVector<QPointF> &normalised, double worldSize)
{
    QPolygonF polygon;
    polygon.reserve(normalised.size());
    for (const QPointF &point : normalised)
        polygon.append(point * worldSize);
    return polygon;
}

namespace {
double distanceToSegment(const QPointF &point, const QPointF &a, const QPointF &b)
{
    const QPointF along = b - a;
    const double lengthSquared = QPointF::dotProduct(along, along);
    double t = 0;
    // Two equal points give a length of zero; t then stays 0 and the distance is taken to that
    // point, without dividing by zero.
    if (lengthSquared > 0)
        t = std::clamp(QPointF::dotProduct(point - a, along) / lengthSquared, 0.0, 1.0);
    // The clamp keeps the nearest point on the segment: from (0, 0) to (10, 0), the point (13, 4)
    // gives t = 1.3, cut to 1, and so a distance of 5 to the end.
    return QLineF(point, a + along * t).length();
}
} // namespace

double distanceToPath(const QPolygonF &world, const QPointF &point, bool closed)
{
    // Infinity fails a comparison with any finite tolerance, so an empty path is not hit.
    if (world.isEmpty())
        return std::numeric_limits<double>::infinity();
    // A single point forms no segment, and the loop below would leave the distance infinite.
    if (world.size() == 1)
        return QLineF(point, world.first()).length();
    double nearest = std::numeric_limits<double>::infinity();
    for (int i = 1; i < world.size(); ++i)
        nearest = std::min(nearest, distanceToSegment(point, world.at(i - 1), world.at(i)));
    if (closed)
        nearest = std::min(nearest, distanceToSegment(point, world.last(), world.first()));
    return nearest;
}

double penWidth(const QPen &pen)
{
    if (pen.style() == Qt::NoPen)
        return 0;
    return std::max(1.0, pen.widthF());
}

// A pen 4 pixels wide gives about 2.83 + 3 + 1 = 6.83 pixels, more than the 2 + 3 at which a line
// is still hit.
double outlineMargin(const QPen &pen)
{
    // Square caps and bevel joins reach at most half the width beyond the point, diagonally
    // a little more.
    return penWidth(pen) * M_SQRT1_2 + GeoMapObject::hitMargin + 1;
}

} // namespace geomapgeometry

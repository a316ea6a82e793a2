// Copyright (c) Vistrel developers
#include "geomap/geomappolylineobject.h"

#include "geomap/geomapgeometry.h"

#include <QPainter>

// Strokes the inherited path and hit-tests by the distance to the same points, scaled to world
// pixels.
GeoMapPolylineObject::GeoMapPolylineObject(QObject *parent)
    : GeoMapPathObject(Type::Polyline, parent)
{}

void GeoMapPolylineObject::paint(QPainter *painter, const GeoPaintFrame &frame) const
{
    painter->setPen(pen());
    painter->setBrush(Qt::NoBrush);
    painter->drawPolyline(geomapgeometry::toDevice(points(), frame));
}

bool GeoMapPolylineObject::contains(const QPointF &worldPoint, double worldSize) const
{
    // A pen width of 4 reaches 2 pixels from the path, plus the margin, which keeps thin lines
    // easy to click.
    const double reach = geomapgeometry::penWidth(pen()) / 2 + hitMargin;
    return geomapgeometry::distanceToPath(geomapgeometry::toWorld(points(), worldSize), worldPoint,
                                          false) <= reach;
}

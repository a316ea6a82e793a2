// Copyright (c) Vistrel developers
#include "geomap/geomappolygonobject.h"

#include "geomap/geomapgeometry.h"

#include <QPainter>

// Draws and hit-tests the inherited path as a closed area; both sides use the odd-even rule, so a
// hole where the outline overlaps itself is neither filled nor hit.
GeoMapPolygonObject::GeoMapPolygonObject(QObject *parent)
    : GeoMapPathObject(Type::Polygon, parent)
{}

void GeoMapPolygonObject::paint(QPainter *painter, const GeoPaintFrame &frame) const
{
    const QPolygonF polygon = geomapgeometry::toDevice(points(), frame);
    // The style is given the polygon's own corner in device pixels.
    applyStyle(painter, polygon.boundingRect().topLeft());
    painter->drawPolygon(polygon, Qt::OddEvenFill);
}

bool GeoMapPolygonObject::contains(const QPointF &worldPoint, double worldSize) const
{
    return geomapgeometry::toWorld(points(), worldSize).containsPoint(worldPoint, Qt::OddEvenFill);
}

// Copyright (c) Vistrel developers
#include "geomap/geomappathobject.h"

#include "geomap/geomapgeometry.h"

// Setting a path projects it once and then reports the geometry change; bounds at a world size
// come from that projection, widened by the pen's outline margin.
GeoMapPathObject::GeoMapPathObject(Type type, QObject *parent)
    : GeoMapShapeObject(type, parent)
{}

void GeoMapPathObject::setPath(const QList<QGeoCoordinate> &path)
{
    m_path = path;
    m_points = geomapgeometry::projected(path);
    geometryChanged();
}

QRectF GeoMapPathObject::worldBounds(double worldSize) const
{
    return geomapgeometry::worldBounds(m_points, worldSize, geomapgeometry::outlineMargin(pen()));
}

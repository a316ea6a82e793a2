// Copyright (c) Vistrel developers
#include "maps/geoshape.h"

#include "geomap/geomapobject.h"

#include <QStringList>

#include <algorithm>

// Holds what the map shapes share: ownership of the map object, and the pen, brush and points to
// make one from. A subclass's initialize fills a new object and hands it to adoptMapObject last.
// Its refresh fetches the object back by type and restyles it.
geoShape::geoShape(QObject *owner)
    : geoObject(owner)
{}

geoShape::~geoShape()
{
    delete m_mapObject;
}

QRectF geoShape::boundingRect() const
{
    return QRectF(size(), size(), size(), size());
}

QPen geoShape::outlinePen()
{
    lineWidth = std::max(lineWidth, 1);
    QPen pen;
    QBrush brush;
    paintTools(pen, brush);
    return pen;
}

QBrush geoShape::fillBrush() const
{
    QPen pen;
    QBrush brush;
    paintTools(pen, brush);
    return gradient > 0 ? gradientBrush(brush.color(), xl, yl, xr, yr) : brush;
}

QList<QGeoCoordinate> geoShape::pointPath() const
{
    // Field 0 holds the count the file gave; the analysis tool has set pointCount from it.
    const QStringList fields = fileName.split(QLatin1Char(','));
    const auto numberAt = [&fields](int index) {
        // With pointCount 2 and "2,52.1,4.3,51.9", the second point reads fields 3 and 4; field 4
        // is absent, giving (51.9, 0).
        return index < fields.size() ? fields.at(index).trimmed().toDouble() : 0.0;
    };
    QList<QGeoCoordinate> path;
    const int count = std::min(pointCount, maxPoints);
    path.reserve(std::max(count, 0));
    for (int i = 0; i < count; ++i)
        path.append(QGeoCoordinate(numberAt(2 * i + 1), numberAt(2 * i + 2)));
    return path;
}

void geoShape::adoptMapObject(GeoMapObject *fresh)
{
    if (!name().isEmpty())
        fresh->setObjectName(name());
    // The new object must not be null or the one already held, which dies here.
    delete m_mapObject;
    m_mapObject = fresh;
}

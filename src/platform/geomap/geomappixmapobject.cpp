// Copyright (c) Vistrel developers
#include "geomap/geomappixmapobject.h"

#include "geomap/geomapgeometry.h"
#include "geomap/webmercator.h"

#include <QPainter>

#include <cmath>

// Places a picture by a projected anchor point and a pixel offset. Drawing, bounds and hit test
// all take their rectangle from worldRect(), so they agree at every world size. The projection is
// stored with the coordinate, and the two must change together.
GeoMapPixmapObject::GeoMapPixmapObject(QObject *parent)
    : GeoMapObject(Type::Pixmap, parent)
{
    // True only while worldBounds() and contains() use the same rectangle; the index marks such
    // objects when it files them.
    setBoundsAreHitArea(true);
}

GeoMapPixmapObject::GeoMapPixmapObject(const QGeoCoordinate &coordinate, const QPoint &offset,
                                       const QPixmap &pixmap, QObject *parent)
    : GeoMapObject(Type::Pixmap, parent)
    , m_coordinate(coordinate)
    , m_point(webmercator::project(coordinate))
    , m_offset(offset)
    , m_pixmap(pixmap)
{
    setBoundsAreHitArea(true);
}

void GeoMapPixmapObject::setCoordinate(const QGeoCoordinate &coordinate)
{
    m_coordinate = coordinate;
    m_point = webmercator::project(coordinate);
    geometryChanged();
}

void GeoMapPixmapObject::setOffset(const QPoint &offset)
{
    m_offset = offset;
    geometryChanged();
}

void GeoMapPixmapObject::setPixmap(const QPixmap &pixmap)
{
    const bool resized = pixmap.size() != m_pixmap.size();
    m_pixmap = pixmap;
    if (resized)
        geometryChanged();
    else
        appearanceChanged();
}

QRectF GeoMapPixmapObject::worldRect(double worldSize) const
{
    if (!m_coordinate.isValid() || m_pixmap.isNull())
        return {};
    // Whole pixels: the picture is copied, never resampled, and hits match what is drawn.
    const QPointF anchor = m_point * worldSize;
    // Halves round up, also below zero: an anchor at 100.5 becomes 101, and an offset of -16 puts
    // the corner at 85. The offset is added after rounding, so it stays exact.
    const QPointF corner(std::floor(anchor.x() + 0.5) + m_offset.x(),
                         std::floor(anchor.y() + 0.5) + m_offset.y());
    // A picture 64 pixels wide with a device pixel ratio of 2 covers 32 world pixels.
    return QRectF(corner, m_pixmap.size() / m_pixmap.devicePixelRatio());
}

QRectF GeoMapPixmapObject::worldBounds(double worldSize) const
{
    return worldRect(worldSize);
}

void GeoMapPixmapObject::paint(QPainter *painter, const GeoPaintFrame &frame) const
{
    const QRectF rect = worldRect(frame.worldSize);
    if (!rect.isNull())
        painter->drawPixmap(rect.topLeft() - frame.origin, m_pixmap);
}

bool GeoMapPixmapObject::contains(const QPointF &worldPoint, double worldSize) const
{
    const QRectF rect = worldRect(worldSize);
    return !rect.isNull() && geomapgeometry::holds(rect, worldPoint);
}

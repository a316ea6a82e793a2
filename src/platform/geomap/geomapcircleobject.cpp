// Copyright (c) Vistrel developers
#include "geomap/geomapcircleobject.h"

#include "geomap/geomapgeometry.h"
#include "geomap/webmercator.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>

// Draws and hit-tests a circle whose radius is given in ground metres. The setters store the
// values, project the centre once and report a geometry change. Bounds, painting and hit tests
// then all turn the radius into pixels through pixelRadius() for the world size at hand, and treat
// a negative result as nothing to draw or hit.
GeoMapCircleObject::GeoMapCircleObject(QObject *parent)
    : GeoMapShapeObject(Type::Circle, parent)
{}

void GeoMapCircleObject::setCenter(const QGeoCoordinate &center)
{
    m_center = center;
    m_point = webmercator::project(center);
    geometryChanged();
}

void GeoMapCircleObject::setRadius(qreal metres)
{
    m_radius = metres;
    geometryChanged();
}

bool GeoMapCircleObject::isDrawable() const
{
    return m_center.isValid() && std::isfinite(m_radius) && m_radius >= 0;
}

double GeoMapCircleObject::pixelRadius(double worldSize) const
{
    if (!isDrawable())
        return -1;
    // The cosine below falls to zero at the poles, where the pixel radius would grow without
    // limit; the clamp keeps it finite.
    const double latitude =
        std::clamp(m_center.latitude(), -webmercator::maxLatitude, webmercator::maxLatitude);
    // Mercator stretches with latitude: at 60 degrees the cosine is 0.5, so a pixel covers half
    // the ground it does at the equator and the same radius takes twice the pixels.
    const double metresPerPixel =
        std::cos(latitude * M_PI / 180) * 2 * webmercator::halfCircumference / worldSize;
    return m_radius / metresPerPixel;
}

QRectF GeoMapCircleObject::worldBounds(double worldSize) const
{
    const double radius = pixelRadius(worldSize);
    if (radius < 0)
        return {};
    const double reach = radius + geomapgeometry::outlineMargin(pen());
    const QPointF centre = m_point * worldSize;
    return QRectF(centre - QPointF(reach, reach), centre + QPointF(reach, reach));
}

void GeoMapCircleObject::paint(QPainter *painter, const GeoPaintFrame &frame) const
{
    const double radius = pixelRadius(frame.worldSize);
    if (radius < 0)
        return;
    const QPointF centre = frame.toDevice(m_point);
    applyStyle(painter, centre - QPointF(radius, radius));
    painter->drawEllipse(centre, radius, radius);
}

bool GeoMapCircleObject::contains(const QPointF &worldPoint, double worldSize) const
{
    const double radius = pixelRadius(worldSize);
    // The pen is not counted, so the outer half of a thick outline does not hit.
    return radius >= 0 && QLineF(worldPoint, m_point * worldSize).length() <= radius;
}

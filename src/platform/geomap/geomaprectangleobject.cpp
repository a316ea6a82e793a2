// Copyright (c) Vistrel developers
#include "geomap/geomaprectangleobject.h"

#include "geomap/geomapgeometry.h"
#include "geomap/webmercator.h"

#include <QPainter>

// Projects two geographic corners anew for each world size and derives drawing, bounds and hit
// test from the resulting rectangle. Only the bounds include the outline's margin.
GeoMapRectangleObject::GeoMapRectangleObject(QObject *parent)
    : GeoMapShapeObject(Type::Rectangle, parent)
{}

void GeoMapRectangleObject::setTopLeft(const QGeoCoordinate &topLeft)
{
    m_topLeft = topLeft;
    geometryChanged();
}

void GeoMapRectangleObject::setBottomRight(const QGeoCoordinate &bottomRight)
{
    m_bottomRight = bottomRight;
    geometryChanged();
}

QRectF GeoMapRectangleObject::worldRect(double worldSize) const
{
    if (!m_topLeft.isValid() || !m_bottomRight.isValid())
        return {};
    // Corners may come in either order: (300, 200) and (100, 500) give left 100, top 200, width
    // 200 and height 300. Two equal corners give a null rectangle, which is neither drawn nor hit.
    return QRectF(webmercator::project(m_topLeft) * worldSize,
                  webmercator::project(m_bottomRight) * worldSize)
        .normalized();
}

QRectF GeoMapRectangleObject::worldBounds(double worldSize) const
{
    const QRectF rect = worldRect(worldSize);
    // Checked before widening, or the margin would turn a null rectangle into a small area at the
    // world's corner.
    if (rect.isNull())
        return {};
    const double margin = geomapgeometry::outlineMargin(pen());
    return rect.adjusted(-margin, -margin, margin, margin);
}

void GeoMapRectangleObject::paint(QPainter *painter, const GeoPaintFrame &frame) const
{
    const QRectF rect = worldRect(frame.worldSize);
    if (rect.isNull())
        return;
    const QRectF device = rect.translated(-frame.origin);
    applyStyle(painter, device.topLeft());
    painter->drawRect(device);
}

bool GeoMapRectangleObject::contains(const QPointF &worldPoint, double worldSize) const
{
    const QRectF rect = worldRect(worldSize);
    return !rect.isNull() && geomapgeometry::holds(rect, worldPoint);
}

// Copyright (c) Vistrel developers
#pragma once
#include "geomap/geomapshapeobject.h"

#include <QGeoCoordinate>

/// A rectangle on the map between two geographic corners. Hit inside.
class GeoMapRectangleObject : public GeoMapShapeObject
{
    Q_OBJECT
public:
    explicit GeoMapRectangleObject(QObject *parent = nullptr);

    QGeoCoordinate topLeft() const { return m_topLeft; }
    void setTopLeft(const QGeoCoordinate &topLeft);
    QGeoCoordinate bottomRight() const { return m_bottomRight; }
    void setBottomRight(const QGeoCoordinate &bottomRight);

    QRectF worldBounds(double worldSize) const override;
    void paint(QPainter *painter, const GeoPaintFrame &frame) const override;
    bool contains(const QPointF &worldPoint, double worldSize) const override;

private:
    /// Null until both corners are valid.
    QRectF worldRect(double worldSize) const;

    QGeoCoordinate m_topLeft;
    QGeoCoordinate m_bottomRight;
};

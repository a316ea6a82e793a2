// Copyright (c) Vistrel developers
#pragma once
#include "geomap/geomapshapeobject.h"

#include <QGeoCoordinate>

/// A circle around a geographic centre with a radius in ground metres, measured at the
/// centre's latitude. A negative radius is kept as given and draws nothing. Hit inside.
class GeoMapCircleObject : public GeoMapShapeObject
{
    Q_OBJECT
public:
    explicit GeoMapCircleObject(QObject *parent = nullptr);

    QGeoCoordinate center() const { return m_center; }
    void setCenter(const QGeoCoordinate &center);
    qreal radius() const { return m_radius; }
    void setRadius(qreal metres);

    QRectF worldBounds(double worldSize) const override;
    void paint(QPainter *painter, const GeoPaintFrame &frame) const override;
    bool contains(const QPointF &worldPoint, double worldSize) const override;

private:
    /// The radius in pixels; negative when there is nothing to draw.
    double pixelRadius(double worldSize) const;
    bool isDrawable() const;

    QGeoCoordinate m_center;
    QPointF m_point; ///< normalised
    qreal m_radius = 0;
};

// Copyright (c) Vistrel developers
#pragma once
#include "geomap/geomapshapeobject.h"

#include <QGeoCoordinate>
#include <QList>
#include <QVector>

/// A shape through a list of geographic points (invalid points are left out of the drawing).
class GeoMapPathObject : public GeoMapShapeObject
{
    Q_OBJECT
public:
    QList<QGeoCoordinate> path() const { return m_path; }
    void setPath(const QList<QGeoCoordinate> &path);

    QRectF worldBounds(double worldSize) const override;

protected:
    GeoMapPathObject(Type type, QObject *parent);
    /// The points projected once, normalised: drawing at any level only scales them.
    const QVector<QPointF> &points() const { return m_points; }

private:
    QList<QGeoCoordinate> m_path;
    QVector<QPointF> m_points;
};

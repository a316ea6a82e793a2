// Copyright (c) Vistrel developers
#pragma once
#include "geomap/geomappathobject.h"

/// An area bounded by geographic points (closed from the last point to the first), outlined
/// with the pen and filled with the brush by the odd-even rule. Hit inside its fill.
class GeoMapPolygonObject : public GeoMapPathObject
{
    Q_OBJECT
public:
    explicit GeoMapPolygonObject(QObject *parent = nullptr);

    void paint(QPainter *painter, const GeoPaintFrame &frame) const override;
    bool contains(const QPointF &worldPoint, double worldSize) const override;
};

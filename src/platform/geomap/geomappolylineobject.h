// Copyright (c) Vistrel developers
#pragma once
#include "geomap/geomappathobject.h"

/// A line through geographic points, drawn with the pen (the brush is not used). Hit within
/// half the pen width and a few pixels.
class GeoMapPolylineObject : public GeoMapPathObject
{
    Q_OBJECT
public:
    explicit GeoMapPolylineObject(QObject *parent = nullptr);

    void paint(QPainter *painter, const GeoPaintFrame &frame) const override;
    bool contains(const QPointF &worldPoint, double worldSize) const override;
};

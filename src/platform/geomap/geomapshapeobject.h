// Copyright (c) Vistrel developers
#pragma once
#include "geomap/geomapobject.h"

#include <QBrush>
#include <QPen>

/// A map object drawn with a pen and, where it encloses an area, filled with a brush.
class GeoMapShapeObject : public GeoMapObject
{
    Q_OBJECT
public:
    QPen pen() const { return m_pen; }
    void setPen(const QPen &pen);
    QBrush brush() const { return m_brush; }
    void setBrush(const QBrush &brush);

protected:
    GeoMapShapeObject(Type type, QObject *parent);
    /// Sets the pen and brush on the painter, patterns and gradients starting at `corner`
    /// (device pixels), so that they lie on the shape and not on the device.
    void applyStyle(QPainter *painter, const QPointF &corner) const;

private:
    QPen m_pen;
    QBrush m_brush;
};

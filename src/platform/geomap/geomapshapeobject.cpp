// Copyright (c) Vistrel developers
#include "geomap/geomapshapeobject.h"

#include <QPainter>

// Keeps the pen and brush for shape objects and hands both to the painter; a new pen reports
// changed geometry, a new brush only changed appearance, since a fill never widens the extent.
GeoMapShapeObject::GeoMapShapeObject(Type type, QObject *parent)
    : GeoMapObject(type, parent)
{}

void GeoMapShapeObject::setPen(const QPen &pen)
{
    m_pen = pen;
    geometryChanged(); // the width changes the extent
}

void GeoMapShapeObject::setBrush(const QBrush &brush)
{
    m_brush = brush;
    appearanceChanged();
}

void GeoMapShapeObject::applyStyle(QPainter *painter, const QPointF &corner) const
{
    painter->setPen(m_pen);
    painter->setBrush(m_brush);
    painter->setBrushOrigin(corner);
}

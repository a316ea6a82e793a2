// Copyright (c) Vistrel developers
#include "maps/georectangle.h"

#include "geomap/geomaprectangleobject.h"

// Spans a rectangle on the map between two stored corners; corners set after construction reach
// the map through another initialize, because refresh updates pen and brush alone.
geoRectangle::geoRectangle(QObject *owner)
    : geoShape(owner)
{
    initialize();
}

void geoRectangle::initialize()
{
    auto *rectangle = new GeoMapRectangleObject;
    rectangle->setPen(outlinePen());
    rectangle->setBrush(fillBrush());
    rectangle->setTopLeft(topLeft());
    rectangle->setBottomRight(bottomRight());
    adoptMapObject(rectangle);
}

void geoRectangle::refresh()
{
    if (auto *rectangle = heldMapObject<GeoMapRectangleObject>()) {
        rectangle->setPen(outlinePen());
        rectangle->setBrush(fillBrush());
    }
}

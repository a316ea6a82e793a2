// Copyright (c) Vistrel developers
#include "maps/geocircle.h"

#include "geomap/geomapcircleobject.h"

// Draws the shape as a circle object on the map: centre and radius are set once, when initialize
// builds the object, while refresh renews only its pen and brush.
geoCircle::geoCircle(QObject *owner)
    : geoShape(owner)
{
    initialize();
}

void geoCircle::initialize()
{
    auto *circle = new GeoMapCircleObject;
    circle->setPen(outlinePen());
    circle->setBrush(fillBrush());
    circle->setRadius(qreal(xr) - qreal(xl));
    circle->setCenter(coordinate());
    adoptMapObject(circle);
}

void geoCircle::refresh()
{
    if (auto *circle = heldMapObject<GeoMapCircleObject>()) {
        circle->setPen(outlinePen());
        circle->setBrush(fillBrush());
    }
}

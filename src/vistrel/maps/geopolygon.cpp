// Copyright (c) Vistrel developers
#include "maps/geopolygon.h"

#include "geomap/geomappolygonobject.h"

// Builds the map's polygon from the point text during construction; a later refresh restyles the
// held object but leaves its path as it was.
geoPolygon::geoPolygon(QObject *owner)
    : geoShape(owner)
{
    initialize();
}

void geoPolygon::initialize()
{
    auto *polygon = new GeoMapPolygonObject;
    polygon->setPen(outlinePen());
    setPathFromPointText(polygon);
    adoptMapObject(polygon);
}

void geoPolygon::refresh()
{
    if (auto *polygon = heldMapObject<GeoMapPolygonObject>()) {
        polygon->setPen(outlinePen());
        polygon->setBrush(fillBrush());
    }
}

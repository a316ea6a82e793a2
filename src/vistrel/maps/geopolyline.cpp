// Copyright (c) Vistrel developers
#include "maps/geopolyline.h"

#include "geomap/geomappolylineobject.h"

// Draws the point text as a line on the map; moved points need another initialize, since refresh
// replaces just the pen.
geoPolyline::geoPolyline(QObject *owner)
    : geoShape(owner)
{
    initialize();
}

void geoPolyline::initialize()
{
    auto *line = new GeoMapPolylineObject;
    line->setPen(outlinePen());
    setPathFromPointText(line);
    adoptMapObject(line);
}

void geoPolyline::refresh()
{
    if (auto *line = heldMapObject<GeoMapPolylineObject>())
        line->setPen(outlinePen());
}

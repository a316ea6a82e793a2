// Copyright (c) Vistrel developers
#include "maps/geoline.h"

#include "geomap/geomappolylineobject.h"

// Draws a polyline between the shape's two corners and writes it as a GEOLINE text block. The path
// is set when initialize builds the object; refresh renews only the pen.
geoLine::geoLine(QObject *owner)
    : geoShape(owner)
{
    // Must come before initialize, which gives the line a path only for a count above 0.
    pointCount = 2;
    initialize();
}

void geoLine::initialize()
{
    auto *line = new GeoMapPolylineObject;
    line->setPen(outlinePen());
    if (pointCount > 0)
        line->setPath({topLeft(), bottomRight()});
    adoptMapObject(line);
}

void geoLine::refresh()
{
    if (auto *line = heldMapObject<GeoMapPolylineObject>())
        line->setPen(outlinePen());
}

QString geoLine::toText() const
{
    // The X keys carry latitudes and the Y keys longitudes.
    return blockLine("GEOLINE", false) + keyLine("GEOTX", coordinateText(topLeft().latitude())) +
           keyLine("GEOTY", coordinateText(topLeft().longitude())) +
           keyLine("GEOBX", coordinateText(bottomRight().latitude())) +
           keyLine("GEOBY", coordinateText(bottomRight().longitude())) +
           keyLine("KLEUR", colorText(lineColor)) +
           keyLine("LIJNSTIJL", QString::number(lineStyle)) +
           keyLine("LIJNDIKTE", QString::number(lineWidth)) +
           keyLine("LAYER", QString::number(blockLayer)) + blockLine("GEOLINE", true);
}

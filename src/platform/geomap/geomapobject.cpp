// Copyright (c) Vistrel developers
#include "geomap/geomapobject.h"

#include "geomap/geomap.h"

// Passes an object's changes on to the map that shows it, telling a new look from a new geometry;
// without a map they need no report.
GeoMapObject::GeoMapObject(Type type, QObject *parent)
    : QObject(parent)
    , m_type(type)
{}

GeoMapObject::~GeoMapObject()
{
    // The derived part is already destroyed here, so the removal must not call worldBounds() or
    // the other pure virtual methods.
    if (m_map)
        m_map->removeMapObject(this);
}

void GeoMapObject::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    geometryChanged(); // the map's index holds visible objects only
}

void GeoMapObject::update()
{
    appearanceChanged();
}

void GeoMapObject::appearanceChanged()
{
    if (m_map)
        m_map->objectChanged(this, false);
}

void GeoMapObject::geometryChanged()
{
    if (m_map)
        m_map->objectChanged(this, true);
}

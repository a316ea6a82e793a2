// Copyright (c) Vistrel developers
#include "maps/mapsresources.h"

#include <QtGlobal>

// Registers the maps resource once; Q_INIT_RESOURCE must stand outside any namespace.
static void initMapsResources()
{
    Q_INIT_RESOURCE(maps);
}

void mapsresources::init()
{
    static const bool done = (initMapsResources(), true);
    Q_UNUSED(done)
}

// Copyright (c) Vistrel developers
#include "analysis/design/analysedesignresources.h"

#include "maps/mapsresources.h"

#include <QtGlobal>

// Registers the designer's resources on the first init() call, while the maps module is asked
// again each time.
static void initAnalysisDesignResources()
{
    Q_INIT_RESOURCE(analysisdesign);
}

void analysedesignresources::init()
{
    static const bool done = (initAnalysisDesignResources(), true);
    Q_UNUSED(done)
    mapsresources::init(); // the navigation pictures
}

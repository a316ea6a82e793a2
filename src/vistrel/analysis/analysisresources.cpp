// Copyright (c) Vistrel developers
#include "analysis/analysisresources.h"

#include <QtGlobal>

// Registers the compiled-in analysis resources on the first init() call; later calls do nothing.
static void initAnalysisResources()
{
    Q_INIT_RESOURCE(analysis);
}

void analysisresources::init()
{
    static const bool done = (initAnalysisResources(), true);
    Q_UNUSED(done)
}

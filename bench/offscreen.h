// Copyright (c) Vistrel developers
#pragma once
#include <QtGlobal>

/// Widget benchmarks draw offscreen unless QT_QPA_PLATFORM names a platform: they run without a
/// display. Called before the application object is made.
inline void drawOffscreenUnlessChosen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

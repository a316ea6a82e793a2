// Copyright (c) Vistrel developers
#include "trend/trendmodulearea.h"

#include "trend/trendareagraphs.h"
#include "trend/trendwidget.h"
#include "trend/trendwindowregistration.h"

// Makes the trend window and the area graphs available by registering both, the window first.
void registerTrendModule(MainWindow &window)
{
    registerTrendWindow<TrendWidget>(window, Module::Trend);
    registerTrendAreaGraphs();
}

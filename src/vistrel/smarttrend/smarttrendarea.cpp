// Copyright (c) Vistrel developers
#include "smarttrend/smarttrendarea.h"

#include "smarttrend/smarttrendwidget.h"
#include "smarttrend/stationgraphs.h"
#include "trend/trendwindowregistration.h"

// Ties SmartTrendWidget to Module::SmartTrend for the given window; the graph registration that
// follows takes no window.
void registerSmartTrendArea(MainWindow &window)
{
    registerTrendWindow<SmartTrendWidget>(window, Module::SmartTrend);
    registerSmartTrendGraphs();
}

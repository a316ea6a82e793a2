// Copyright (c) Vistrel developers
#pragma once

class MainWindow;

/// Registers the trend module window (`Module::Trend`), which the Trends menu opens when the
/// smart trend is switched off ("QtGraphModule=false"), and the plot area as the pictures'
/// station graph.
void registerTrendModule(MainWindow &window);

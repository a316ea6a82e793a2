// Copyright (c) Vistrel developers
#pragma once

class MainWindow;

/// Registers the smart trend window with the main window: its creator and the rule by which it
/// titles a graph, so that a graph already open is brought forward instead of opened again; and
/// the chart as the pictures' smart trend graphs and embedded charts.
void registerSmartTrendArea(MainWindow &window);

// Copyright (c) Vistrel developers
#pragma once

class MainWindow;

/// Registers the analysis player with the main window: its module creator, the period dialog
/// as the analysis chooser and the writer of the analysis that an alarm opens.
void registerAnalysisArea(MainWindow &window);

// Copyright (c) Vistrel developers
#pragma once

class MainWindow;

/// Registers the analysis designer's module creator with the main window.
void registerAnalysisDesignArea(MainWindow &window);

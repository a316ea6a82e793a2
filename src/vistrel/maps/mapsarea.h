// Copyright (c) Vistrel developers
#pragma once

class MainWindow;

/// Puts the overview map in the main window's Overview tab, built from its settings, with its
/// station types reaching the station tree, and the station position gadget.
void registerMapsArea(MainWindow &window);

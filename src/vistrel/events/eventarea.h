// Copyright (c) Vistrel developers
#pragma once

class MainWindow;

/// Registers the event windows with the main window: the creator of the event list, which
/// is also the logbook view.
void registerEventArea(MainWindow &window);

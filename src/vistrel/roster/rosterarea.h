// Copyright (c) Vistrel developers
#pragma once

class MainWindow;

/// Registers the duty roster windows with the main window: the creator of the roster table
/// window, which a plain server's duty roster opens.
void registerRosterArea(MainWindow &window);

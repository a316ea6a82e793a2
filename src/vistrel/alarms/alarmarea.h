// Copyright (c) Vistrel developers
#pragma once

class MainWindow;

/// Registers the alarm windows with the main window: the creator of the alarm list and the
/// alarm bar below the tabs.
void registerAlarmArea(MainWindow &window);

// Copyright (c) Vistrel developers
#pragma once

class MainWindow;

/// Registers the alarm windows with the main window: the creators of the alarm list, the alarm
/// priorities and the alarm suspension list, and the alarm bar below the tabs.
void registerAlarmArea(MainWindow &window);

// Copyright (c) Vistrel developers
#pragma once

#include <functional>

class MainWindow;

/// F5 in a picture window: the station's active alarms through the creator the alarm area
/// registered, shown modally through the prompter.
std::function<void(int station)> activeAlarmsOpener(MainWindow &window);

/// Registers the TOF picture window as the main window's creator of TOF pictures.
void registerTofPictures(MainWindow &window);

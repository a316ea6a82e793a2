// Copyright (c) Vistrel developers
#pragma once

class MainWindow;

/// Registers the station area with the main window: the station tree, the communication status
/// panel and the station information in their docks, the channel list, station blocking, the
/// monitoring-service list and the communication list as module windows, and the photo, link,
/// duty and communication gadgets.
void registerStationsArea(MainWindow &window);

// Copyright (c) Vistrel developers
#pragma once

class MainWindow;

/// Registers the TOF picture window as the main window's creator of TOF pictures.
void registerTofPictures(MainWindow &window);

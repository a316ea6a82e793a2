// Copyright (c) Vistrel developers
#pragma once

class MainWindow;

/// Registers the SVG picture window as the main window's creator of SVG pictures.
void registerSvgPictureWindows(MainWindow &window);

// Copyright (c) Vistrel developers
#pragma once

class MainWindow;

/// Registers the measured-data quality windows with the main window: the validation window,
/// the expected-value overview and the rule editor.
void registerQualityArea(MainWindow &window);

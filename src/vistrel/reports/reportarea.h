// Copyright (c) Vistrel developers
#pragma once

class MainWindow;

/// Registers the report windows with the main window: the creators of the template report
/// window and of a station's standard report.
void registerReportArea(MainWindow &window);

// Copyright (c) Vistrel developers
#pragma once

namespace konfex {
class MainAreaHandler;

/// Registers the creators of the station windows this program builds with the work area.
void registerStationWindows(MainAreaHandler &workArea);
/// Registers the station list editor.
void registerStationListWindows(MainAreaHandler &workArea);
/// Registers the station window (properties, sub-stations, links).
void registerStationWidgetWindows(MainAreaHandler &workArea);
/// Runs the station wizard for the work area's station commands.
void registerStationWizard(MainAreaHandler &workArea);
/// Registers the station configuration tabs (info type 8) with their tag editor.
void registerTagWindows(MainAreaHandler &workArea);
/// Registers the editors of XML configuration mode (xmleditorwindows.cpp).
void registerXmlEditorWindows(MainAreaHandler &workArea);
/// Registers the list editors' work-area windows and the main window's trend dialogs.
void registerListWindows(MainAreaHandler &workArea);
/// Registers the main window's group, account-type and user overview dialogs.
void registerUserGroupWindows();
/// Registers the alarm-blocking rules page (blockingwindows.cpp).
void registerBlockingWindows(MainAreaHandler &workArea);
/// Registers the user editor.
void registerUserEditorWindows(MainAreaHandler &workArea);
/// Registers the settings dialogs of the server programs and the automatic reports page.
void registerSettingsWindows(MainAreaHandler &workArea);
/// Registers the "Logfiles" dialog and the station backup imports (serverfilewindows.cpp).
void registerServerFileWindows();
} // namespace konfex

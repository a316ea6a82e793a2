// Copyright (c) Vistrel developers
#pragma once

namespace konfex {
class DBMemory;
class WorkAreaWindows;

/// Registers the settings of the server programs: the communicator and alarm handler dialogs and
/// the "Logfiles" dialog of the menus, and the automatic reports page of the work area.
void registerSettingsArea(WorkAreaWindows &workArea);

/// Whether the logged-on user may send the server programs' settings.
bool settingsMayWrite(const DBMemory &store);
} // namespace konfex

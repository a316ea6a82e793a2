// Copyright (c) Vistrel developers
#pragma once

namespace konfex {
class WorkAreaWindows;

/// Registers the user administration: the user editor and the alarm-blocking rules page of the
/// work area, and the group, account-type and user overview dialogs of the menus.
void registerUsersArea(WorkAreaWindows &workArea);
} // namespace konfex

// Copyright (c) Vistrel developers
#pragma once

namespace konfex {
class WorkAreaWindows;

/// Registers the list editors with the work area (station list, CIW) and the default trend and
/// trend metatag dialogs of the menus.
void registerListsArea(WorkAreaWindows &workArea);
} // namespace konfex

// Copyright (c) Vistrel developers
#pragma once

namespace konfex {
class WorkAreaWindows;

/// Registers the station windows with the work area (overview, information form, station
/// window, configuration tabs, wizard) and the station backup import dialogs of the menus.
void registerStationsArea(WorkAreaWindows &workArea);
} // namespace konfex

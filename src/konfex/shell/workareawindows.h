// Copyright (c) Vistrel developers
#pragma once

namespace konfex {
class MainAreaHandler;

/// Registers the creators of the station windows this program builds with the work area.
void registerStationWindows(MainAreaHandler &workArea);
} // namespace konfex

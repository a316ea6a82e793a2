// Copyright (c) Vistrel developers
#pragma once

namespace konfex {
class WorkAreaWindows;

/// Registers the editors of XML configuration mode: the station list editor of the work area
/// and the tag editor on the first tab of a station's configuration window.
void registerEditorsArea(WorkAreaWindows &workArea);
} // namespace konfex

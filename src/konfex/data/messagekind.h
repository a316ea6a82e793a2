// Copyright (c) Vistrel developers
#pragma once

namespace konfex::messagekind {

/// The kind of a message for the main window's event panel (`Messagebox(text, kind)`, which
/// takes it as an int), one list for every window and answer that reports there; any other
/// number shows as information. Silent ones are not shown at all.
enum Kind : int { information = 1, warning = 2, error = 3, silent = 4 };

} // namespace konfex::messagekind

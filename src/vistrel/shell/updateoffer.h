// Copyright (c) Vistrel developers
#pragma once

class MainWindow;

/// Offers the update that the server announced at log-on, in the update dialog of the display
/// with the window's server link, user and configured checksum. Returns the dialog's result:
/// 0 or 1 when the log-on goes on, `UpdateDialog::clientStartedResult` when the update runs.
int offerDisplayUpdate(MainWindow &window);

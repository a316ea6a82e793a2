// Copyright (c) Vistrel developers
#pragma once

class MainWindow;

/// Registers the user administration with the main window: the creators of the user
/// administration and user roles dialogs and the countdown shown before an automatic log-off.
void registerUsersArea(MainWindow &window);

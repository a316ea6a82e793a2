// Copyright (c) Vistrel developers
#pragma once

class MainWindow;

/// Registers the user administration with the main window: the creator of the user roles
/// dialog and the countdown shown before an automatic log-off.
void registerUsersArea(MainWindow &window);

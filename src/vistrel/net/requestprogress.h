// Copyright (c) Vistrel developers
#pragma once
#include <QString>

class QObject;

/// The main window's progress display as a window drives it around a request to the server:
/// shown with a text when the request goes out, moved on as the answer is read, hidden when
/// done, through the main window's `DisplayHost`.
namespace requestprogress {

inline constexpr int requested = 25; ///< percent once the request has gone out
inline constexpr int answered = 90;  ///< percent while the answer is read
inline constexpr int done = -1;      ///< hides the display

/// Shows the display with a text at a percentage; nothing without a main window.
void start(QObject *mainWindow, const QString &text, int percent = requested);
/// Moves the display to a percentage, or hides it with `done`.
void update(QObject *mainWindow, int percent);
/// Shows the display with a text at a percentage, or hides it for a percentage below 0.
void show(QObject *mainWindow, const QString &text, int percent);

} // namespace requestprogress

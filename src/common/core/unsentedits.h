// Copyright (c) Vistrel developers
#pragma once
#include <QObject>
#include <QVariant>

/// How a window says that it holds edits the server has not confirmed. In the configuration
/// program the work area leaves such a window open when it empties itself for a fetch, and the
/// main window asks before a log-off, a new log-on or the program's end discards them; in the
/// operator display the message on a lost connection names the windows whose typing it closed.
namespace unsentedits {

inline constexpr char property[] = "unsentEdits";

inline void mark(QObject *window, bool unsent)
{
    window->setProperty(property, unsent);
}

inline bool has(const QObject *window)
{
    return window && window->property(property).toBool();
}

} // namespace unsentedits

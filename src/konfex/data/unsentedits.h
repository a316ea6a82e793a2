// Copyright (c) Vistrel developers
#pragma once
#include <QObject>
#include <QVariant>

/// How a window of the work area says that it holds edits the server has not confirmed: the
/// work area leaves such a window open when it empties itself for a fetch, and the main window
/// asks before a log-off, a new log-on or the program's end discards them.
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

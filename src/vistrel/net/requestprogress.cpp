// Copyright (c) Vistrel developers
#include "net/requestprogress.h"

#include "host/displayhost.h"

namespace requestprogress {

// Passes progress calls to the main window's host, looked up on each call; a null result makes the
// call do nothing.
void start(QObject *mainWindow, const QString &text, int percent)
{
    if (DisplayHost *host = DisplayHost::of(mainWindow))
        host->startProgress(text, percent);
}

void update(QObject *mainWindow, int percent)
{
    if (DisplayHost *host = DisplayHost::of(mainWindow))
        host->updateProgress(percent);
}

void show(QObject *mainWindow, const QString &text, int percent)
{
    // Zero still shows the text; a negative percentage drops it.
    if (percent >= 0)
        start(mainWindow, text, percent);
    else
        update(mainWindow, percent);
}

} // namespace requestprogress

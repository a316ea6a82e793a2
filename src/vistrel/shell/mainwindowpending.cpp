// Copyright (c) Vistrel developers
// Slots that other windows already reach by name, whose work comes with the overview map.
// Until then each one says so in the log.
#include "shell/mainwindow.h"

#include "shell/logging.h"

void MainWindow::pending(const char *slot) const
{
    qCDebug(lcShell) << slot << "is not available yet";
}

// The overview map.
void MainWindow::moveMapCoords(qreal, qreal, quint16)
{
    pending("moveMapCoords");
}
void MainWindow::ensureMapVisible(qreal, qreal, qreal, qreal)
{
    pending("ensureMapVisible");
}
void MainWindow::pinPointStation(qint16)
{
    pending("pinPointStation");
}
bool MainWindow::currentMapCoords(double *, double *, int *) const
{
    // No map view before the overview map window exists.
    return false;
}

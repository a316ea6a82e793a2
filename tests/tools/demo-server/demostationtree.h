// Copyright (c) Vistrel developers
#pragma once
#include "data/dbmemory.h"
#include "shell/logonsession.h"
#include "shell/mainwindow.h"
#include "shell/moduleopener.h"
#include "stations/smarttreeview.h"

#include <QString>
#include <QTest>

/// Logs the display on with the station tree in its dock, which brings the demo's stations
/// into the store. The tree once station `stationId` has its name; null when it does not come.
inline SmartTreeView *logOnWithStationTree(MainWindow &window,
                                           const QString &stationId = QStringLiteral("1"))
{
    auto *tree = SmartTreeView::createInDock(window.dock(MainWindow::Dock::Treeview),
                                             &window.client(), &window.dataStore(), &window);
    window.logOnSession().logInOrOut();
    const bool named = QTest::qWaitFor(
        [&window, &stationId] { return !window.dataStore().station(stationId).name().isEmpty(); });
    return named ? tree : nullptr;
}

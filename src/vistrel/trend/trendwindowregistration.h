// Copyright (c) Vistrel developers
#pragma once
#include "data/dbmemory.h"
#include "shell/displaysettings.h"
#include "shell/mainwindow.h"
#include "shell/modulefactory.h"
#include "trend/trendwindownames.h"

/// Registers a trend window with the main window as `module`: its creator and the rule by which
/// it titles a graph, so that a graph already open is brought forward instead of opened again.
template <class Window>
void registerTrendWindow(MainWindow &window, Module module)
{
    window.modules().add(module, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &main = request.window;
        auto *trendWindow = new Window(&main.client(), &main.dataStore(), request.text,
                                       main.settings().movingGraph, &main);
        trendWindow->setIconSize(QSize(main.settings().iconSize, main.settings().iconSize));
        trendWindow->setWindowTitle(trendWindow->configurationTitle(request.text));
        return trendWindow;
    });
    window.modules().setTrendTitle([](const QString &trendItem, DBMemory &store) {
        return TrendWindowNames::title(trendItem, store);
    });
}

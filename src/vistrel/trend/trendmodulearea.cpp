// Copyright (c) Vistrel developers
#include "trend/trendmodulearea.h"

#include "data/dbmemory.h"
#include "shell/displaysettings.h"
#include "shell/mainwindow.h"
#include "shell/modulefactory.h"
#include "trend/trendwidget.h"
#include "trend/trendwindownames.h"

void registerTrendModule(MainWindow &window)
{
    window.modules().add(Module::Trend, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &main = request.window;
        auto *trendWindow = new TrendWidget(&main.client(), &main.dataStore(), request.text,
                                            main.settings().movingGraph, &main);
        trendWindow->setIconSize(QSize(main.settings().iconSize, main.settings().iconSize));
        trendWindow->setWindowTitle(trendWindow->configurationTitle(request.text));
        return trendWindow;
    });
    window.modules().setTrendTitle([](const QString &trendItem, DBMemory &store) {
        return TrendWindowNames::title(trendItem, store);
    });
}

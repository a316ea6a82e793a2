// Copyright (c) Vistrel developers
#include "roster/rosterarea.h"

#include "roster/dutyrosterwidget.h"
#include "shell/mainwindow.h"
#include "shell/modulefactory.h"

void registerRosterArea(MainWindow &window)
{
    window.modules().add(Module::DutyRosterTable, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &main = request.window;
        return new DutyRosterWidget(&main.client(), &main.dataStore(), &main);
    });
}

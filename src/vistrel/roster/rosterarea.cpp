// Copyright (c) Vistrel developers
#include "roster/rosterarea.h"

#include "roster/dutyrostercalendar.h"
#include "roster/dutyrosterwidget.h"
#include "shell/mainwindow.h"
#include "shell/modulefactory.h"

// Adds one creator per duty roster module to the main window's module registry. The creators
// capture nothing and take the window from each request, so no reference to `window` outlives this
// call through them.
void registerRosterArea(MainWindow &window)
{
    window.modules().add(Module::DutyRosterTable, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &main = request.window;
        return new DutyRosterWidget(&main.client(), &main.dataStore(), &main);
    });
    window.modules().add(Module::DutyRosterCalendar,
                         [](const ModuleRequest &request) -> QWidget * {
                             MainWindow &main = request.window;
                             // The icon width is read when the creator runs, not at registration.
                             return new DutyRosterCalendar(&main.client(), &main.dataStore(),
                                                           main.iconSize().width(), &main);
                         });
}

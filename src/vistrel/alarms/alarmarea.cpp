// Copyright (c) Vistrel developers
#include "alarms/alarmarea.h"

#include "alarms/actalarmwidget.h"
#include "alarms/alarmbalkwidget.h"
#include "alarms/alarmmonitorwidget.h"
#include "alarms/alarmpriowidget.h"
#include "alarms/alarmsuspendwidget.h"
#include "alarms/smartalarmwidget.h"
#include "shell/displaysettings.h"
#include "shell/mainwindow.h"
#include "shell/modulefactory.h"

// Hands the main window a creator function for each alarm window and builds the alarm bar at once.
// A creator does its work only when it is called and takes the link, the store and any setting it
// needs from the main window at that moment. The bar, in contrast, gets them here, so the window
// must have them ready before this call.
void registerAlarmArea(MainWindow &window)
{
    // The creators capture nothing: the window comes with the request, so they hold no reference
    // to `window`.
    window.modules().add(Module::AlarmList, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &main = request.window;
        return new SmartAlarmWidget(&main.client(), &main.dataStore(), request.text, &main,
                                    main.settings().iconSize);
    });
    window.modules().add(Module::AlarmPriorities, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &main = request.window;
        return new AlarmPrioWidget(&main.client(), &main.dataStore(),
                                   QString::number(request.station), main.settings().iconSize,
                                   &main);
    });
    window.modules().add(Module::AlarmSuspension, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &main = request.window;
        return new AlarmSuspendWidget(&main.client(), &main.dataStore(), request.station, &main);
    });
    window.modules().add(Module::AlarmMonitor, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &main = request.window;
        return new AlarmMonitorWidget(&main.client(), &main.dataStore(), main.settings().iconSize,
                                      request.text, request.extra, &main);
    });
    // This creator returns a unique_ptr, so the caller owns the dialog even though the main window
    // is its parent as well.
    window.modules().add(StationDialog::ActiveAlarms,
                         [](MainWindow &main, int station) -> std::unique_ptr<QDialog> {
                             return std::make_unique<ActAlarmWidget>(
                                 &main.client(), &main.dataStore(), station, &main);
                         });
    window.setAlarmBar(
        new AlarmBalkWidget(&window.client(), &window.dataStore(), window.settings().iconSize, &window));
}

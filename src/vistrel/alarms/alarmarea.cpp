// Copyright (c) Vistrel developers
#include "alarms/alarmarea.h"

#include "alarms/alarmbalkwidget.h"
#include "alarms/alarmpriowidget.h"
#include "alarms/alarmsuspendwidget.h"
#include "alarms/smartalarmwidget.h"
#include "shell/displaysettings.h"
#include "shell/mainwindow.h"
#include "shell/modulefactory.h"

void registerAlarmArea(MainWindow &window)
{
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
    window.setAlarmBar(
        new AlarmBalkWidget(&window.client(), &window.dataStore(), window.settings().iconSize, &window));
}

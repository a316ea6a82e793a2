// Copyright (c) Vistrel developers
#include "alarms/alarmarea.h"

#include "alarms/alarmbalkwidget.h"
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
    window.setAlarmBar(
        new AlarmBalkWidget(&window.client(), &window.dataStore(), window.settings().iconSize, &window));
}

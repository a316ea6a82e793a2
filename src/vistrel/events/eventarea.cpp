// Copyright (c) Vistrel developers
#include "events/eventarea.h"

#include "events/smarteventwidget.h"
#include "shell/displaysettings.h"
#include "shell/mainwindow.h"
#include "shell/modulefactory.h"

// Adds a creator for the event list module that takes the window, client, data store and icon size
// from each request as it runs, so nothing is captured at registration.
void registerEventArea(MainWindow &window)
{
    window.modules().add(Module::EventList, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &main = request.window;
        return new SmartEventWidget(&main.client(), &main.dataStore(), request.text, &main,
                                    main.settings().iconSize, request.extra);
    });
}

// Copyright (c) Vistrel developers
#include "quality/qualityarea.h"

#include "quality/blueprintconfigwidget.h"
#include "quality/blueprintwidget.h"
#include "quality/validationwidget.h"
#include "shell/mainwindow.h"
#include "shell/modulefactory.h"

// Adds a factory for each quality window to the main window's modules. The factories capture
// nothing: each takes the client, the data store and the station from its request, and makes the
// main window the parent, which therefore deletes the widget.
void registerQualityArea(MainWindow &window)
{
    ModuleFactory &modules = window.modules();
    modules.add(Module::Validation, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &main = request.window;
        return new ValidationWidget(&main.client(), &main.dataStore(), qMax(0, request.station),
                                    &main);
    });
    // The station goes in unclamped, since 0 or less means every station here; the other two
    // windows get 0 for a negative one.
    modules.add(Module::ExpectedValueAnomalies, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &main = request.window;
        return new BluePrintWidget(&main.client(), &main.dataStore(), request.station, &main);
    });
    modules.add(Module::ExpectedValueRules, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &main = request.window;
        return new BluePrintConfigWidget(&main.client(), &main.dataStore(),
                                         qMax(0, request.station), &main);
    });
}

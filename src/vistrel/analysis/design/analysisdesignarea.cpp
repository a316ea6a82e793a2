// Copyright (c) Vistrel developers
#include "analysis/design/analysisdesignarea.h"

#include "analysis/design/analysetooldesignwidget.h"
#include "shell/mainwindow.h"
#include "shell/modulefactory.h"

// Only a creator is registered here. The designer is built when the creator runs, with the client
// and data store of the window named in the request.
void registerAnalysisDesignArea(MainWindow &window)
{
    window.modules().add(Module::AnalysisDesign, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &main = request.window;
        return new AnalyseToolDesignWidget(&main.client(), &main.dataStore(), nullptr, &main);
    });
}

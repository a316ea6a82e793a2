// Copyright (c) Vistrel developers
#include "pictures/tofview/tofpicturearea.h"

#include "pictures/tofview/tofwidget.h"
#include "shell/displaysettings.h"
#include "shell/mainwindow.h"
#include "shell/modulefactory.h"

void registerTofPictures(MainWindow &window)
{
    window.modules().add(Module::TofPicture, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &main = request.window;
        return new tofWidget(&main.client(), &main.dataStore(), request.station, request.text,
                             main.settings().qtGraphModule, &main, main.settings().iconSize);
    });
}

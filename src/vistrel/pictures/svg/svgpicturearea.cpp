// Copyright (c) Vistrel developers
#include "pictures/svg/svgpicturearea.h"

#include "pictures/svg/svgwidget.h"
#include "pictures/tofview/tofpicturearea.h"
#include "shell/displaysettings.h"
#include "shell/mainwindow.h"
#include "shell/modulefactory.h"

// Registers the creator that turns a request for an SVG picture into an SvgWidget owned by the
// main window. The window the request came from is passed as host only if it is an SvgWidget
// itself; otherwise the cast gives null.
void registerSvgPictureWindows(MainWindow &window)
{
    window.modules().add(Module::SvgPicture, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &main = request.window;
        auto *picture = new SvgWidget(&main.client(), &main.dataStore(), request.station,
                                      request.text, main.settings().qtGraphModule, &main,
                                      main.settings().iconSize,
                                      qobject_cast<SvgWidget *>(request.openedFrom));
        picture->setActiveAlarmsOpener(activeAlarmsOpener(main));
        return picture;
    });
}

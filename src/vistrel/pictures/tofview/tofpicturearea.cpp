// Copyright (c) Vistrel developers
#include "pictures/tofview/tofpicturearea.h"

#include "pictures/tofview/tofwidget.h"
#include "shell/displaysettings.h"
#include "shell/mainwindow.h"
#include "shell/modulefactory.h"
#include "ui/prompter.h"

#include <QDialog>

// Connects TOF pictures to the main window: registration hands it a creator that builds a picture
// widget from the request's station and text, then gives that widget a callback for the active
// alarms dialog. The callback holds the window by reference, so it must not be called once the
// window is gone.
std::function<void(int station)> activeAlarmsOpener(MainWindow &window)
{
    return [&window](int station) {
        std::unique_ptr<QDialog> dialog =
            window.modules().create(StationDialog::ActiveAlarms, window, station);
        if (dialog)
            Prompter::instance().exec(*dialog);
    };
}

void registerTofPictures(MainWindow &window)
{
    window.modules().add(Module::TofPicture, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &main = request.window;
        auto *picture =
            new tofWidget(&main.client(), &main.dataStore(), request.station, request.text,
                          main.settings().qtGraphModule, &main, main.settings().iconSize);
        picture->setActiveAlarmsOpener(activeAlarmsOpener(main));
        return picture;
    });
}

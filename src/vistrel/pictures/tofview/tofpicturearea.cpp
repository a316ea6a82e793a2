// Copyright (c) Vistrel developers
#include "pictures/tofview/tofpicturearea.h"

#include "pictures/tofview/tofwidget.h"
#include "shell/displaysettings.h"
#include "shell/mainwindow.h"
#include "shell/modulefactory.h"
#include "ui/prompter.h"

#include <QDialog>

void registerTofPictures(MainWindow &window)
{
    window.modules().add(Module::TofPicture, [](const ModuleRequest &request) -> QWidget * {
        MainWindow &main = request.window;
        auto *picture =
            new tofWidget(&main.client(), &main.dataStore(), request.station, request.text,
                          main.settings().qtGraphModule, &main, main.settings().iconSize);
        // F5 runs the active alarms through the creator the alarm area registered.
        picture->setActiveAlarmsOpener([&main](int station) {
            std::unique_ptr<QDialog> dialog =
                main.modules().create(StationDialog::ActiveAlarms, main, station);
            if (dialog)
                Prompter::instance().exec(*dialog);
        });
        return picture;
    });
}

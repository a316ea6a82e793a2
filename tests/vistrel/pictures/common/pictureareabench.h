// Copyright (c) Vistrel developers
#pragma once
#include "fakeserver.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"
#include "shell/moduleopener.h"

#include <functional>
#include <memory>

class WorkingFolder;

/// The real main window as the picture areas' tests open pictures in, in the standard paths of
/// tests: a fresh working folder,
/// a scripted prompter, an empty file cache, station 7 ("Pompkelder") and user 42 with the
/// write right on setpoints, linked to a scripted server that gives each subscribed tag the
/// reference "R.<tag>" and the value 0 and takes setpoints (107) and releases (113) in silence.
class PictureAreaBench
{
public:
    /// The user the setpoints carry.
    static constexpr quint16 userId = 42;

    PictureAreaBench();
    ~PictureAreaBench();

    /// Builds the main window, registers the area with it and connects; false on a failure.
    bool start(const std::function<void(MainWindow &)> &registerArea);
    /// Takes the window, the server, the prompter and the folder down, in that order.
    void stop();

    /// Opens the picture as the station tree does, its file cached: the picture window of that
    /// name, or null.
    template<class PictureWindow>
    PictureWindow *openPicture(const QString &name, const QByteArray &picture)
    {
        cachePicture(name, picture);
        window->moduleOpener().openPicture(name);
        const QList<PictureWindow *> windows = window->findChildren<PictureWindow *>();
        for (PictureWindow *opened : windows) {
            if (opened->pictureName() == name)
                return opened;
        }
        return nullptr;
    }
    void cachePicture(const QString &name, const QByteArray &picture);
    /// Presses F5 on a plain picture and then on a station's: the stations whose active alarms
    /// the main window opened, after each press.
    QList<QList<int>> activeAlarmsOnF5(QWidget *plain, QWidget *station);

    std::unique_ptr<WorkingFolder> folder;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<fake::FakeServer> server;
    std::unique_ptr<MainWindow> window;
};

// Copyright (c) Vistrel developers
#pragma once
#include "data/dbmemory.h"
#include "data/stationentry.h"
#include "data/userrecord.h"
#include "fakeserver.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"
#include "workingfolder.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QTest>

#include <initializer_list>
#include <memory>

/// An area's windows in the real main window, made anew for each test function: a working
/// folder, a scripted prompter and the main window linked to a scripted server, which leaves
/// the requests the test names unanswered. The store holds station 12 "Noorderpolder" and a
/// user on level 1. Goes in the reverse order: the window first, the folder last.
class AreaBench
{
public:
    using AreaRegistration = void (*)(MainWindow &window);

    /// False when the folder, the server or the link could not be set up.
    bool start(std::initializer_list<quint16> unanswered, AreaRegistration registerArea,
               int userId)
    {
        // The main window keeps its caches in the test's standard paths.
        QStandardPaths::setTestModeEnabled(true);
        if (!folder.isEntered() || !server.listen())
            return false;
        for (const quint16 number : unanswered)
            server.respondTo(number, [](const fake::ReceivedRequest &) { return QList<QByteArray>(); });
        window = std::make_unique<MainWindow>(QStringList{QStringLiteral("Vistrel")},
                                              MainWindow::LogOn::Later);
        registerArea(*window);
        window->client().connectToServer(QStringLiteral("127.0.0.1"), server.port());
        if (!QTest::qWaitFor([this] { return server.connectionCount() == 1; }))
            return false;
        StationEntry station;
        station.setNumber(QStringLiteral("12"));
        station.setName(QStringLiteral("Noorderpolder"));
        station.setReferenceNumber(1);
        window->dataStore().setStation(QStringLiteral("12"), station);
        UserRecord &user = window->dataStore().user();
        user.setId(userId);
        user.setUserLevel(1);
        return true;
    }
    UserRecord &user() { return window->dataStore().user(); }
    /// The window in the main window's active sub-window, if it is a T.
    template<typename T>
    T *activeWindow() const
    {
        QMdiSubWindow *active = window->mdiArea()->activeSubWindow();
        return active ? qobject_cast<T *>(active->widget()) : nullptr;
    }
    /// The title of the main window's active sub-window; empty when none is active.
    QString activeTitle() const
    {
        QMdiSubWindow *active = window->mdiArea()->activeSubWindow();
        return active ? active->windowTitle() : QString();
    }

    WorkingFolder folder;
    ScriptedPrompter prompter;
    fake::FakeServer server;
    std::unique_ptr<MainWindow> window;
};

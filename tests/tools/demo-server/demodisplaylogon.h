// Copyright (c) Vistrel developers
#pragma once
#include "demoserver.h"
#include "data/dbmemory.h"
#include "scriptedprompter.h"
#include "shell/logonsession.h"
#include "shell/mainwindow.h"
#include "shell/moduleopener.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

/// The operator display started on an ini file `iniName` in `folder` that points at `server`
/// (more keys after the port in `moreSettings`), with the log-on dialog answered by `prompter`
/// for `user` (password equal to the name); the log-on waits for the test. Null when the ini
/// cannot be written. Settings are cached by file name, with the last port: a second log-on
/// against another server takes a file of its own.
inline std::unique_ptr<MainWindow>
startDisplayOnDemo(const DemoServer &server, const QTemporaryDir &folder,
                   ScriptedPrompter &prompter, const QString &user,
                   const QByteArray &moreSettings = {},
                   const QString &iniName = QStringLiteral("vistrel.ini"))
{
    const QString ini = folder.filePath(iniName);
    QFile file(ini);
    if (!file.open(QIODevice::WriteOnly))
        return nullptr;
    file.write("TCPIPAddress=127.0.0.1\nTCPIPPort=" + QByteArray::number(server.port()) + '\n' +
               moreSettings);
    file.close();
    prompter.answerDialog([user](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(QStringLiteral("Naam"))->setText(user);
        dialog.findChild<QLineEdit *>(QStringLiteral("Wachtwoord"))->setText(user);
        return int(QDialog::Accepted);
    });
    return std::make_unique<MainWindow>(
        QStringList{QStringLiteral("Vistrel"), QStringLiteral("-f:") + ini},
        MainWindow::LogOn::Later);
}

/// Starts the operator display on demo servers, one user after another, each with a prompter
/// and an ini file of its own (settings are cached by file name).
struct DemoDisplayStarts
{
    QTemporaryDir folder;
    std::unique_ptr<ScriptedPrompter> prompter; ///< the last started display's

    /// The display for `user` on the server, with the area registered and the file cache
    /// emptied; the log-on waits for the test. Null when the ini cannot be written.
    std::unique_ptr<MainWindow> start(const DemoServer &server, const QString &user,
                                      void (*registerArea)(MainWindow &window))
    {
        prompter.reset();
        prompter = std::make_unique<ScriptedPrompter>();
        auto window =
            startDisplayOnDemo(server, folder, *prompter, user, {}, user + QLatin1String(".ini"));
        if (!window)
            return nullptr;
        registerArea(*window);
        window->dataStore().clearCache();
        return window;
    }
};

/// The file the screenshot scripts ask a test to save its picture to (VISTREL_SCREENSHOT); empty
/// when no screenshot is asked for.
inline QString demoScreenshotFile()
{
    return qEnvironmentVariable("VISTREL_SCREENSHOT");
}

/// The file a test saves its screenshot `name` to, beside the one VISTREL_SCREENSHOT names
/// ("<that>-<name>.png"); empty when that is not set.
inline QString demoShot(const QString &name)
{
    const QString base = demoScreenshotFile();
    return base.isEmpty() ? QString() : base + QLatin1Char('-') + name + QLatin1String(".png");
}

/// Saves the window as it shows now, after the posted events, to the file VISTREL_SCREENSHOT
/// names; true when no screenshot is asked for or it was saved.
inline bool saveDemoScreenshot(QWidget &window)
{
    const QString screenshot = demoScreenshotFile();
    if (screenshot.isEmpty())
        return true;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return window.grab().save(screenshot);
}

/// Under the screenshot scripts (VISTREL_SCREENSHOT names the file): shows the window at the
/// operator's screen size, waits until `settled` holds and saves a picture of it; true when no
/// screenshot is asked for or it was saved.
inline bool keepDemoScreenshot(QWidget &window,
                               const std::function<bool()> &settled = [] { return true; })
{
    constexpr QSize screen(1280, 800);
    if (demoScreenshotFile().isEmpty())
        return true;
    window.resize(screen);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitFor(settled))
        return false;
    return saveDemoScreenshot(window);
}

/// A demo server of its own with the operator display started on it, for one test.
struct DemoDisplay
{
    DemoServer server;
    QTemporaryDir folder;
    ScriptedPrompter prompter;
    std::unique_ptr<MainWindow> window;

    /// Listens and starts the display for `user` (see startDisplayOnDemo); false when either
    /// fails.
    bool start(const QString &user, const QByteArray &moreSettings = {})
    {
        if (!folder.isValid() || !server.listen(0))
            return false;
        window = startDisplayOnDemo(server, folder, prompter, user, moreSettings);
        return window != nullptr;
    }

    /// Whether the run asks for screenshots (VISTREL_SCREENSHOT, see demoShot).
    static bool screenshots() { return !demoShot(QString()).isEmpty(); }

    /// Presses the log-on button and waits until the server has logged the user on; for
    /// screenshots the window first takes the operator's size.
    bool logOn()
    {
        constexpr int screenWidth = 1280;
        constexpr int screenHeight = 800;
        if (screenshots())
            window->resize(screenWidth, screenHeight);
        window->logOnSession().logInOrOut();
        return QTest::qWaitFor([this] { return window->dataStore().userId() > 0; });
    }
};

// Copyright (c) Vistrel developers
#include "ui/desktoplauncher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace {
DesktopLauncher s_desktop;
// Not owned: a launcher must be uninstalled before it is destroyed, or instance() would return a
// dangling reference.
DesktopLauncher *s_installedLauncher = nullptr;
} // namespace

DesktopLauncher::~DesktopLauncher() = default;

bool DesktopLauncher::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool DesktopLauncher::startDetached(const QString &program, const QStringList &arguments,
                                    const QString &workingDirectory)
{
    // True means only that the program started; its exit code is not reported.
    return QProcess::startDetached(program, arguments, workingDirectory);
}

void DesktopLauncher::quitApplication()
{
    // Returns at once; the loops end when control gets back to them, so code after the call still
    // runs.
    QCoreApplication::quit();
}

DesktopLauncher &DesktopLauncher::instance()
{
    return s_installedLauncher ? *s_installedLauncher : s_desktop;
}

void DesktopLauncher::install(DesktopLauncher *launcher)
{
    s_installedLauncher = launcher;
}

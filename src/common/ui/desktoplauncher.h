// Copyright (c) Vistrel developers
#pragma once
#include <QString>
#include <QStringList>

class QUrl;

/// The one road to the desktop: addresses and files opened with the desktop's browser or the
/// program it associates with them, and programs started on their own. The program uses the
/// desktop; tests install a recording launcher, so nothing opens or starts while they run.
class DesktopLauncher
{
public:
    virtual ~DesktopLauncher();

    /// Opens an address in the desktop's browser, or a local file with its associated program.
    virtual bool openUrl(const QUrl &url);
    /// Starts `program` detached, with the arguments as given (no shell), in `workingDirectory`.
    virtual bool startDetached(const QString &program, const QStringList &arguments,
                               const QString &workingDirectory);
    /// Ends the program's event loops, for a program that hands over to one it started.
    virtual void quitApplication();

    static DesktopLauncher &instance();
    /// Installs a launcher (not owned); nullptr restores the desktop.
    static void install(DesktopLauncher *launcher);
};

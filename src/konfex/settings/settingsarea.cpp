// Copyright (c) Vistrel developers
#include "settings/settingsarea.h"

#include "data/privileges.h"

#include "data/dbmemory.h"
#include "settings/alarmhandlersettings.h"
#include "settings/autoreportwidget.h"
#include "settings/communicatorsettings.h"
#include "settings/logfilewidget.h"
#include "ui/qmymessagebox.h"
#include "workarea/dialogcreators.h"
#include "workarea/programhost.h"
#include "workarea/workareawindows.h"

#include <QCoreApplication>

namespace konfex {

namespace {
// The INI configurator's privilege: read to look at the settings, write to send them.

/// The menu is disabled without a right; a call by name must not get past it either.
bool settingsMayOpen(const DialogContext &context)
{
    // Either level opens them; nobody logged on holds neither.
    if (context.store.hasPrivilege(privilege::iniConfigurator, privilege::levelRead) ||
        context.store.hasPrivilege(privilege::iniConfigurator, privilege::levelWrite))
        return true;
    // The refusal is told here, so a caller that gets null back has no message of its own to add.
    QMyMessageBox::critical(&context.window, QCoreApplication::translate("Konfex", "Konfex"),
                            QCoreApplication::translate(
                                "Konfex", "You have no right to see the server programs' settings."));
    return false;
}

// One body serves each settings dialog whose constructor takes the relay, the write flag and the
// parent window; registerSettingsArea picks the class when it registers an instance of the
// template.
template<typename SettingsDialog>
std::unique_ptr<QDialog> createSettingsDialog(const DialogContext &context)
{
    // The check runs before the dialog is built, so a refused call ends with null and no dialog
    // constructor has run.
    if (!settingsMayOpen(context))
        return nullptr;
    // A user who holds the read level alone still gets the dialog, but with the write flag false.
    return std::make_unique<SettingsDialog>(&context.host.requestRelay(),
                                            settingsMayWrite(context.store), &context.window);
}

std::unique_ptr<QDialog> createLogFiles(const DialogContext &context)
{
    // The callbacks below stay in the dialog after this function returns, so they capture this
    // pointer by value and not the context reference, which need not last longer than the call.
    ProgramHost *program = &context.host;
    LogFileHost host;
    host.outputDir = program->tempDir();
    host.setOutputDir = [program](const QString &dir) { program->setTempDir(dir); };
    host.expectFile = [program](ServerFileRequests::Kind kind, const QString &name) {
        program->expectServerFile(kind, name);
    };
    return std::make_unique<LogFileWidget>(&program->requestRelay(), &context.store,
                                           std::move(host), &context.window);
}
} // namespace

// Asks for the write level alone, while opening a dialog is content with either level.
bool settingsMayWrite(const DBMemory &store)
{
    return store.hasPrivilege(privilege::iniConfigurator, privilege::levelWrite);
}

void registerSettingsArea(WorkAreaWindows &workArea)
{
    dialogcreators::registerCreator(KonfexDialog::CommunicatorSettings,
                                    createSettingsDialog<CommunicatorSettings>);
    dialogcreators::registerCreator(KonfexDialog::AlarmHandlerSettings,
                                    createSettingsDialog<AlarmHandlerSettings>);
    dialogcreators::registerCreator(KonfexDialog::LogFiles, createLogFiles);
    // The TREEVIEW column names stations: a renamed one is shown by its new name.
    WorkAreaWindowCalls autoReportCalls;
    // The work area passes a plain QWidget; the cast makes the call do nothing for a window of
    // another class.
    autoReportCalls.stationChanged = [](QWidget *window, const QString &stationRef) {
        if (auto *reports = qobject_cast<AutoReportWidget *>(window))
            reports->stationChanged(stationRef);
    };
    workArea.setCreator("AutoReportWidget",
                        {[](const WorkAreaWindowSource &from) -> QWidget * {
                             // When the main window is no ProgramHost the cast gives null, and the
                             // page is made without a dialog parent instead of failing.
                             auto *host = qobject_cast<ProgramHost *>(from.mainWindow);
                             return new AutoReportWidget(from.relay, from.dataStore,
                                                         host ? host->dialogParent() : nullptr);
                         },
                         nullptr, autoReportCalls});
}

} // namespace konfex

// Copyright (c) Vistrel developers
// The settings of the server programs: the communicator and alarm handler dialogs behind the
// main window's menu, the automatic reports page of the work area, and the round of a program's
// parameter list that the main window itself asks for (the Pelgrin program's).
#include "shell/workareawindows.h"

#include "shell/dialogcreators.h"
#include "shell/konfex.h"
#include "shell/mainareahandler.h"

#include "net/tcpclient.h"
#include "settings/alarmhandlersettings.h"
#include "settings/autoreportwidget.h"
#include "settings/communicatorsettings.h"
#include "settings/programparamdialog.h"
#include "settings/programparamlist.h"
#include "settings/settingscontrols.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"

namespace konfex {

namespace {
// The INI configurator's privilege: read to look at the settings, write to send them.
constexpr int settingsIniPrivilege = 37;
constexpr int settingsReadLevel = 1;
constexpr int settingsWriteLevel = 2;

/// The menu is disabled without a right; a call by name must not get past it either.
bool settingsMayOpen(const DialogContext &context)
{
    // Either level opens them; nobody logged on holds neither.
    if (context.store.hasPrivilege(settingsIniPrivilege, settingsReadLevel)
        || context.store.hasPrivilege(settingsIniPrivilege, settingsWriteLevel))
        return true;
    QMyMessageBox::critical(&context.window, Konfex::tr("Konfex"),
                            Konfex::tr("You have no right to see the server programs' settings."));
    return false;
}

bool settingsMayWrite(const DBMemory &store)
{
    return store.hasPrivilege(settingsIniPrivilege, settingsWriteLevel);
}

template<typename SettingsDialog>
std::unique_ptr<QDialog> createSettingsDialog(const DialogContext &context)
{
    if (!settingsMayOpen(context))
        return nullptr;
    return std::make_unique<SettingsDialog>(context.link, context.compression,
                                            settingsMayWrite(context.store), &context.window);
}
} // namespace

void registerSettingsWindows(MainAreaHandler &workArea)
{
    dialogcreators::registerCreator(KonfexDialog::CommunicatorSettings,
                                    createSettingsDialog<CommunicatorSettings>);
    dialogcreators::registerCreator(KonfexDialog::AlarmHandlerSettings,
                                    createSettingsDialog<AlarmHandlerSettings>);
    workArea.setCreator("AutoReportWidget",
                        {[](const WorkAreaWindowSource &from) -> QWidget * {
                             auto *window = qobject_cast<Konfex *>(from.mainWindow);
                             return new AutoReportWidget(from.tcpClient, from.dataStore,
                                                         window ? window->compressie() : 0, window);
                         },
                         nullptr});
}

} // namespace konfex

void Konfex::responseProgramParamList(qint16 iCompressie, QByteArray programList,
                                      QString application)
{
    constexpr int informationKind = 1;
    constexpr int errorKind = 3;
    const QString text = konfex::ProgramParamList::fromPayload(iCompressie, programList);
    // Sending an edited empty list would overwrite the program's settings with nothing.
    if (text.isEmpty()) {
        Messagebox(tr("No settings of %1 arrived from the server.").arg(application), errorKind);
        return;
    }
    konfex::ProgramParamDialog dialog(text, application);
    dialog.setReadOnly(!konfex::settingsMayWrite(m_dataStore));
    for (;;) {
        if (Prompter::instance().exec(dialog) != QDialog::Accepted)
            return;
        if (!konfex::settingsMayWrite(m_dataStore)) {
            Messagebox(
                tr("%1 settings not sent: you have no right to change them.").arg(application),
                errorKind);
            return;
        }
        if (!dialog.hasChanges()) {
            Messagebox(tr("%1 settings unchanged: nothing sent.").arg(application),
                       informationKind);
            return;
        }
        konfex::TcpClient *client = tcpClient();
        if (client && client->isConnected())
            break;
        // Shown again with the edits in place.
        QMyMessageBox::critical(this, tr("Konfex"),
                                tr("The connection to the server is closed: nothing was sent. "
                                   "Your changes stay in the dialog."));
    }
    konfex::SettingsControls::sendProgramParamList(tcpClient(), widgetRef(), iCompressie,
                                                   dialog.paramList(), application);
    Messagebox(tr("%1 settings sent.").arg(application), informationKind);
}

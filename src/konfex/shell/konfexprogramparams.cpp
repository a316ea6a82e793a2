// Copyright (c) Vistrel developers
// The round of a program's parameter list that the main window itself asks for (the Pelgrin
// program's): shown in its dialog, sent back when changed and the user may write it.
#include "shell/konfex.h"

#include "data/messagekind.h"
#include "net/requestrelay.h"
#include "settings/programparamdialog.h"
#include "settings/programparamlist.h"
#include "settings/settingsarea.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"

void Konfex::responseProgramParamList(qint16 iCompressie, QByteArray programList,
                                      QString application)
{
    const QString text = konfex::ProgramParamList::fromPayload(iCompressie, programList);
    // Sending an edited empty list would overwrite the program's settings with nothing.
    if (text.isEmpty()) {
        Messagebox(tr("No settings of %1 arrived from the server.").arg(application),
                   konfex::messagekind::error);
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
                konfex::messagekind::error);
            return;
        }
        if (!dialog.hasChanges()) {
            Messagebox(tr("%1 settings unchanged: nothing sent.").arg(application),
                       konfex::messagekind::information);
            return;
        }
        if (m_relay->isConnected())
            break;
        // Shown again with the edits in place.
        QMyMessageBox::critical(this, tr("Konfex"),
                                tr("The connection to the server is closed: nothing was sent. "
                                   "Your changes stay in the dialog."));
    }
    // Back at the answer's level; a refusal is told in the event list by the relay.
    if (m_relay->updateProgramParamList(application, iCompressie, dialog.paramList()))
        Messagebox(tr("%1 settings sent.").arg(application), konfex::messagekind::information);
}

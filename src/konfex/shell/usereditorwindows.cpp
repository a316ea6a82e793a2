// Copyright (c) Vistrel developers
// The user editor in the work area.
#include "shell/workareawindows.h"

#include "shell/konfex.h"
#include "shell/mainareahandler.h"

#include "users/usereditor.h"
#include "users/userenrolment.h"

#include "core/inifile.h"

namespace konfex {

// Registers how the work area builds a user editor, with null in place of the second callback that
// station windows use for refreshing. The initial password is read from the ini file each time an
// editor is created, and only if the main window really is a Konfex; otherwise the editor opens
// without one.
void registerUserEditorWindows(MainAreaHandler &workArea)
{
    workArea.setCreator("UserEditor",
                        {[](const WorkAreaWindowSource &from) -> QWidget * {
                             auto *editor =
                                 new UserEditor(from.tcpClient, from.mainWindow, from.dataStore);
                             if (auto *window = qobject_cast<Konfex *>(from.mainWindow))
                                 editor->setInitialPassword(
                                     UserEnrolment::initialPassword(IniFile(window->iniFile())));
                             return editor;
                         },
                         nullptr});
}

} // namespace konfex

// Copyright (c) Vistrel developers
#include "shell/updateoffer.h"

#include "data/dbmemory.h"
#include "net/tcpclient.h"
#include "shell/displaysettings.h"
#include "shell/mainwindow.h"
#include "ui/prompter.h"
#include "ui/updatedialog.h"

int offerDisplayUpdate(MainWindow &window)
{
    UpdateDialog dialog(UpdateDialog::Program::Vistrel,
                        UpdateDialog::ServerLink::of(&window.client()), window.dataStore().userId(),
                        window.settings().updateClientSha256, &window);
    return Prompter::instance().exec(dialog);
}

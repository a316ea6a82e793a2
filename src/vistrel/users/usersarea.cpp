// Copyright (c) Vistrel developers
#include "users/usersarea.h"

#include "data/dbmemory.h"
#include "data/privileges.h"
#include "shell/displaysettings.h"
#include "shell/logonsession.h"
#include "shell/mainwindow.h"
#include "shell/modulefactory.h"
#include "ui/qmymessagebox.h"
#include "users/autologoff.h"
#include "users/userroles.h"
#include "users/usersettings.h"

#include <QCoreApplication>

namespace {

// Supplies the main window with the dialogs for users, roles and the log-off countdown.
// Registering only stores creators; a dialog is built when its creator is called and takes the
// client and the data store from the window at that moment. The creator for the user settings can
// return null, after telling the user that the right is missing, so its caller has to expect that.
std::unique_ptr<QDialog> createUserSettings(MainWindow &main)
{
    const DBMemory &store = main.dataStore();
    // Either right opens the dialog; which changes are then possible is decided inside it.
    if (!store.hasPrivilege(Privilege::UserAdministration, Access::Read) &&
        !store.hasPrivilege(Privilege::UserAdministration, Access::Write)) {
        QMyMessageBox::information(
            &main, QCoreApplication::translate("UserSettings", "Users and Groups"),
            QCoreApplication::translate("UserSettings",
                                        "You have no right to see or change user accounts."));
        return nullptr;
    }
    auto dialog = std::make_unique<UserSettings>(&main, &main.client(), &main.dataStore());
    dialog->setMapProvider(main.settings().mapType);
    MainWindow *window = &main;
    // The window is captured as a pointer, so it must live as long as the dialog may ask for the
    // map's position.
    dialog->setMapCoordsSource([window](double *latitude, double *longitude, int *zoom) {
        return window->currentMapCoords(latitude, longitude, zoom);
    });
    return dialog;
}

} // namespace

void registerUsersArea(MainWindow &window)
{
    window.modules().add(ModuleDialog::UserSettings, createUserSettings);
    window.modules().add(ModuleDialog::UserRoles, [](MainWindow &main) -> std::unique_ptr<QDialog> {
        return std::make_unique<UserRoles>(&main.client(), &main.dataStore(), &main);
    });
    // The conversion to the base pointer gives the lambda QDialog as its result type; without it
    // the deduced type would be that of AutoLogOff.
    window.logOnSession().setLogOffCountdown([](int seconds, QWidget *parent) {
        return std::unique_ptr<QDialog>(std::make_unique<AutoLogOff>(seconds, parent));
    });
}

// Copyright (c) Vistrel developers
#include "users/usersarea.h"

#include "shell/logonsession.h"
#include "shell/mainwindow.h"
#include "shell/modulefactory.h"
#include "users/autologoff.h"
#include "users/userroles.h"

void registerUsersArea(MainWindow &window)
{
    window.modules().add(ModuleDialog::UserRoles, [](MainWindow &main) -> std::unique_ptr<QDialog> {
        return std::make_unique<UserRoles>(&main.client(), &main.dataStore(), &main);
    });
    window.logOnSession().setLogOffCountdown([](int seconds, QWidget *parent) {
        return std::unique_ptr<QDialog>(std::make_unique<AutoLogOff>(seconds, parent));
    });
}

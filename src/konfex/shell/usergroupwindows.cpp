// Copyright (c) Vistrel developers
// The user administration's dialogs behind the main window's menu: group settings, account
// types and the user overview.
#include "shell/workareawindows.h"

#include "shell/dialogcreators.h"
#include "shell/konfex.h"

#include "ui/qmymessagebox.h"
#include "users/groupsettings.h"
#include "users/useradminright.h"
#include "users/useroverview.h"
#include "users/usertypes.h"

namespace konfex {

namespace {
/// The menu entries are disabled without the right; a call by name must not get past it either.
bool mayManageUsers(const DialogContext &context)
{
    if (useradminright::granted(&context.store))
        return true;
    QMyMessageBox::critical(&context.window, Konfex::tr("Konfex"),
                            Konfex::tr("You have no right to manage users, groups and account "
                                       "types."));
    return false;
}
} // namespace

void registerUserGroupWindows()
{
    dialogcreators::registerCreator(
        KonfexDialog::GroupSettings, [](const DialogContext &context) -> std::unique_ptr<QDialog> {
            if (!mayManageUsers(context))
                return nullptr;
            // The context, and with it the station names, outlives the dialog.
            return std::make_unique<GroupSettings>(context.link, &context.stationNames,
                                                   &context.store, &context.window);
        });
    dialogcreators::registerCreator(
        KonfexDialog::UserTypes, [](const DialogContext &context) -> std::unique_ptr<QDialog> {
            if (!mayManageUsers(context))
                return nullptr;
            return std::make_unique<UserTypes>(&context.window, context.link, &context.store);
        });
    dialogcreators::registerCreator(
        KonfexDialog::UserOverview, [](const DialogContext &context) -> std::unique_ptr<QDialog> {
            if (!mayManageUsers(context))
                return nullptr;
            return std::make_unique<UserOverview>(context.link, &context.window);
        });
}

} // namespace konfex

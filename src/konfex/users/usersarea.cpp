// Copyright (c) Vistrel developers
#include "users/usersarea.h"

#include "core/inifile.h"
#include "data/dbmemory.h"
#include "ui/qmymessagebox.h"
#include "users/blockingtablemodel.h"
#include "users/blokkeerwidget.h"
#include "users/groupsettings.h"
#include "users/useradminright.h"
#include "users/usereditor.h"
#include "users/userenrolment.h"
#include "users/useroverview.h"
#include "users/usertypes.h"
#include "workarea/dialogcreators.h"
#include "workarea/programhost.h"
#include "workarea/workareawindows.h"

#include <QCoreApplication>
#include <QPointer>

namespace konfex {

namespace {
/// The menu entries are disabled without the right; a call by name must not get past it either.
bool mayManageUsers(const DialogContext &context)
{
    // The right is asked for at each opening of a dialog, not once at registration.
    if (useradminright::granted(&context.store))
        return true;
    // The refusal is shown here, so a creator that gets false need only return null and says
    // nothing itself.
    QMyMessageBox::critical(&context.window, QCoreApplication::translate("Konfex", "Konfex"),
                            QCoreApplication::translate(
                                "Konfex", "You have no right to manage users, groups and account "
                                          "types."));
    return false;
}

/// A confirmed save of the dialog goes on to the user editors of the work area, after the
/// answer in hand.
template<typename Dialog>
void passOnSaves(Dialog &dialog, void (Dialog::*saved)(), const DialogContext &context,
                 UserAdminList list)
{
    // The pointer is copied out because the lambda runs later, when the context reference may no
    // longer be valid.
    ProgramHost *host = &context.host;
    // The window is the receiver, not the dialog. A queued call waits with its receiver, so a save
    // still gets through when the dialog is closed and deleted before the event loop runs again,
    // and it is dropped if the window itself goes first.
    QObject::connect(
        &dialog, saved, &context.window, [host, list] { host->userAdminListSaved(list); },
        Qt::QueuedConnection);
}
} // namespace

// Windows are registered under their class name and dialogs under their enum value. The callbacks
// and creators registered here capture nothing, so they hold no reference into this call and can
// be run at any time after it.
void registerUsersArea(WorkAreaWindows &workArea)
{
    // Each callback gets a plain QWidget and casts it to its own class. A window of another class
    // gives a null cast and is passed over without a message.
    WorkAreaWindowCalls userEditorCalls;
    userEditorCalls.userUpdated = [](QWidget *window, quint16 action, const QString &user,
                                     qint16 status) {
        if (auto *editor = qobject_cast<UserEditor *>(window))
            editor->ResponseUpdateUser(action, user, status);
    };
    userEditorCalls.userAdminListSaved = [](QWidget *window, UserAdminList list) {
        if (auto *editor = qobject_cast<UserEditor *>(window))
            editor->userAdminListSaved(list);
    };
    // The rules page has a callback for each of its two answers, the list and the save, and a
    // third is added further down.
    WorkAreaWindowCalls blockingCalls;
    blockingCalls.listAnswer = [](QWidget *window, qint16 compression, const QByteArray &rules) {
        if (auto *page = qobject_cast<BlokkeerWidget *>(window))
            page->responseBlokkeer(compression, rules);
    };
    // The text that comes with a save answer is left unnamed because the page needs only the
    // status.
    blockingCalls.saveAnswer = [](QWidget *window, const QString &, qint16 status) {
        if (auto *page = qobject_cast<BlokkeerWidget *>(window))
            page->responseSaveBlokkeer(status);
    };
    workArea.setCreator("UserEditor",
                        {[](const WorkAreaWindowSource &from) -> QWidget * {
                             // The editor gets no parent here, so it leaves the creator as a raw
                             // pointer that still needs an owner.
                             auto *editor = new UserEditor(from.relay, from.dataStore);
                             // The initial password is read from the ini file as each editor is
                             // made. If the main window is no ProgramHost, this step is skipped
                             // and the editor is still usable as built.
                             if (auto *host = qobject_cast<ProgramHost *>(from.mainWindow))
                                 editor->setInitialPassword(
                                     UserEnrolment::initialPassword(IniFile(host->iniFile())));
                             // The message is delivered later, when the main window may be gone.
                             // The QPointer is null by then, the cast of null gives null, and the
                             // text is dropped instead of reaching a dead object.
                             const QPointer<QObject> main = from.mainWindow;
                             // The event list takes the lines after the event in hand.
                             QObject::connect(
                                 editor, &UserEditor::message, editor,
                                 [main](const QString &text, int kind) {
                                     if (auto *host = qobject_cast<ProgramHost *>(main))
                                         host->message(text, kind);
                                 },
                                 Qt::QueuedConnection);
                             return editor;
                         },
                         nullptr, userEditorCalls});
    // The rules show the stations' plant numbers, names and groups from the store.
    blockingCalls.stationChanged = [](QWidget *window, const QString &) {
        // The station named in the call is not used. The model is told only that stations changed,
        // whichever it was.
        if (auto *page = qobject_cast<BlokkeerWidget *>(window))
            page->model()->stationsChanged();
    };
    // The callbacks are handed over here, so each one, stationChanged included, must be assigned
    // above this line.
    workArea.setCreator("BlokkeerWidget", {[](const WorkAreaWindowSource &from) -> QWidget * {
                                               return new BlokkeerWidget(from.relay,
                                                                         from.dataStore);
                                           },
                                           nullptr, blockingCalls});
    dialogcreators::registerCreator(
        KonfexDialog::GroupSettings, [](const DialogContext &context) -> std::unique_ptr<QDialog> {
            // The right is checked before anything is built, and null tells the caller that there
            // is no dialog to show.
            if (!mayManageUsers(context))
                return nullptr;
            // The context, and with it the station names, outlives the dialog.
            auto dialog = std::make_unique<GroupSettings>(&context.host.requestRelay(),
                                                          &context.stationNames, &context.window);
            passOnSaves(*dialog, &GroupSettings::groupsSaved, context, UserAdminList::Groups);
            return dialog;
        });
    dialogcreators::registerCreator(
        KonfexDialog::UserTypes, [](const DialogContext &context) -> std::unique_ptr<QDialog> {
            if (!mayManageUsers(context))
                return nullptr;
            auto dialog = std::make_unique<UserTypes>(&context.window,
                                                      &context.host.requestRelay(), &context.store);
            // This signal carries three values, which passOnSaves cannot take, so it is connected
            // by hand in the same way: host pointer copied, window as receiver, queued.
            ProgramHost *host = &context.host;
            // On to the user editors of the work area, after the answer in hand.
            QObject::connect(
                dialog.get(), &UserTypes::userUpdated, &context.window,
                [host](quint16 action, const QString &user, qint16 status) {
                    host->userUpdated(action, user, status);
                },
                Qt::QueuedConnection);
            // Both signals are queued to the same window, so the user editors hear of them in the
            // order in which the dialog sent them.
            passOnSaves(*dialog, &UserTypes::accountTypesSaved, context,
                        UserAdminList::AccountTypes);
            return dialog;
        });
    dialogcreators::registerCreator(
        KonfexDialog::UserOverview, [](const DialogContext &context) -> std::unique_ptr<QDialog> {
            if (!mayManageUsers(context))
                return nullptr;
            // No signal of the overview is connected here, so nothing it does is passed on to the
            // user editors by this creator.
            return std::make_unique<UserOverview>(&context.host.requestRelay(), &context.window);
        });
}

} // namespace konfex

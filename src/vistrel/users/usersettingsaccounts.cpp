// Copyright (c) Vistrel developers
// The account changes of the user administration: the buttons that run the sub-dialogs and
// send their results, and the answers that confirm or refuse them.
#include "users/usersettings.h"
#include "ui_usersettings.h"

#include "data/dbmemory.h"
#include "ui/groupsettings.h"
#include "ui/prompter.h"
#include "ui/qmymessagebox.h"
#include "ui/storedfield.h"
#include "users/advancedusersettings.h"
#include "users/useraccountdialogs.h"
#include "users/usertypes.h"

#include <QLabel>
#include <QLineEdit>

namespace {

/// A new account starts with the lowest level and no privileges: the administrator grants
/// them afterwards.
constexpr int newUserLevel = 1;
constexpr int newUserPagingRetries = 1;
// The one status that ResponseRemoveUser takes as success. Zero, negative and larger values all
// end in its error box, whereas ResponseUpdateUser accepts every status above zero.
constexpr qint16 removedStatus = 1;

} // namespace

// Looks the record up by the id in the entry's user role, never by the shown name. The out
// parameter is a copy and is written only on true, so callers can edit it freely while m_users
// keeps what the server last confirmed.
bool UserSettings::currentFullRecord(UserRecord &record) const
{
    const QListWidgetItem *current = m_ui->lwUsers->currentItem();
    if (!current)
        return false;
    const auto held = m_users.constFind(quint16(current->data(Qt::UserRole).toInt()));
    // An empty password is what marks a held record as a summary, so such an entry is turned down
    // just like an unknown id.
    if (held == m_users.cend() || held->password().isEmpty())
        return false;
    record = *held;
    return true;
}

// Changes nothing locally: m_users and the list follow only when ResponseUpdateUser brings the
// confirmed record. The text is built before the call is queued, so the lambda carries its own
// copy and does not depend on the caller's record, which is gone by then.
void UserSettings::sendUser(UserAction action, const UserRecord &record)
{
    const QString text = record.toString();
    const quint16 code = quint16(action);
    request([code, text](TcpClient *client, qint16 ref) {
        client->RequestUpdateUser(ref, code, text);
    });
}

void UserSettings::AddUser_clicked()
{
    if (!mayWrite())
        return;
    AddUser dialog(this);
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return;
    // No id is set here. ResponseUpdateUser reads it from the server's answer and adds the list
    // entry then.
    UserRecord record;
    record.setName(dialog.leUserName->text());
    record.setPassword(dialog.leUserPassword->text());
    record.setArea(0);
    record.setUserLevel(newUserLevel);
    record.setPagingRetries(newUserPagingRetries);
    sendUser(UserAction::Add, record);
}

void UserSettings::DeleteUser_clicked()
{
    if (!mayWrite())
        return;
    const QListWidgetItem *current = m_ui->lwUsers->currentItem();
    if (!current) {
        QMyMessageBox::critical(this, tr("Deleting User"), tr("Select a user first"));
        return;
    }
    // Read before the question opens, because answers can arrive while the box runs and
    // ResponseRemoveUser may delete the entry. After the box only this id is used, not the entry
    // pointer.
    const quint16 id = quint16(current->data(Qt::UserRole).toInt());
    if (!m_users.contains(id))
        return;
    const QMessageBox::StandardButton answer = QMyMessageBox::question(
        this, tr("You are about to delete user ") + current->text(), tr("Are you sure ?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer != QMessageBox::Yes)
        return;
    request([id](TcpClient *client, qint16 ref) { client->RequestRemoveUser(ref, id); });
}

void UserSettings::ChangeUsername_clicked()
{
    UserRecord record;
    if (!mayWrite() || !currentFullRecord(record))
        return;
    ChangeUsername dialog(this);
    dialog.laUserName->setText(record.name());
    // Names stored by the configuration program may be longer than a name typed here.
    storedfield::fill(dialog.leNewUserName, record.name());
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return;
    // Only the name differs from the held record; the other fields go back as they were, since the
    // server is sent the whole record.
    record.setName(dialog.leNewUserName->text());
    sendUser(UserAction::Change, record);
}

void UserSettings::ChangeAccountType_clicked()
{
    UserRecord record;
    if (!mayWrite() || !currentFullRecord(record))
        return;
    ChangeUserAccountType dialog(this);
    // An account type number missing from the map leaves the dialog's type name as the dialog
    // itself set it.
    const auto held = m_accountTypes.constFind(record.accountType());
    if (held != m_accountTypes.cend())
        dialog.accountTypeName = held->name();
    for (const UserAccountType &type : qAsConst(m_accountTypes))
        dialog.addAccountType(type.number(), type.name(), type.description());
    dialog.laUsername->setText(record.name());
    if (Prompter::instance().exec(dialog) != QDialog::Accepted || dialog.accountTypeName.isEmpty())
        return;
    // The dialog hands back a name, so the number is searched for in ascending key order: if types
    // 3 and 7 shared a name, 3 would be sent. A name that left the map while the dialog ran
    // matches nothing, and nothing is sent.
    for (const UserAccountType &type : qAsConst(m_accountTypes)) {
        if (type.name() == dialog.accountTypeName) {
            record.setAccountType(quint16(type.number()));
            sendUser(UserAction::Change, record);
            return;
        }
    }
}

void UserSettings::ChangePassword_clicked()
{
    UserRecord record;
    // A weaker condition than for the name and account type, which need write access: an operator
    // with read access alone passes here for his own account.
    if (!currentFullRecord(record) || !mayChangeOwnFields(quint16(record.id())))
        return;
    // The dialog's current-password field shows the mask; the stored password stays here.
    ChangeUserPassword dialog(this);
    dialog.laUserName->setText(record.name());
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return;
    record.setPassword(dialog.leNewPassword->text());
    sendUser(UserAction::Change, record);
}

void UserSettings::AdvancedSettings_clicked()
{
    // Matches anywhere in the provider name and in any case, so "MyWMS" counts as well as "wms".
    const bool wmsShown =
        m_mainWindow && m_mapProvider.contains(QLatin1String("wms"), Qt::CaseInsensitive);
    UserRecord record;
    if (!currentFullRecord(record) || !mayChangeOwnFields(quint16(record.id())))
        return;
    const bool serverKind = m_dbMemory && m_dbMemory->tarnelDllServer();
    // The first argument is true for an operator without write access, who gets this far only with
    // his own record. The dialog receives the maps by pointer, so they stay owned here.
    AdvancedUserSettings dialog(!mayWrite(), wmsShown, record, &m_accountTypes, &m_actions,
                                &m_groups, &m_groupTypes, serverKind, this);
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return;
    // A false result from writeToUser means that nothing is sent, even though the dialog was
    // accepted.
    if (dialog.writeToUser(record))
        sendUser(UserAction::Change, record);
}

void UserSettings::ManageGroups_clicked()
{
    GroupSettings::Look look;
    look.itemIcon = QStringLiteral(":/usersandgroups/group");
    look.propertiesIcon = look.itemIcon;
    // The first argument passes this object as the group request interface, so the dialog's
    // requests come back through addGroup, changeGroup and removeGroup below.
    GroupSettings dialog(*this, &m_stations, &m_groupTypes, look, this);
    dialog.appendGroups(m_groups.values().toVector());
    // The list follows what the server confirmed, as this dialog stored it.
    connect(this, &UserSettings::groupUpdated, &dialog, [this, &dialog](const QString &groupRef) {
        const auto held = m_groups.constFind(quint16(groupRef.toInt()));
        if (held != m_groups.cend())
            dialog.storeGroup(*held);
    });
    // The dialog is the receiver of both connections, so they end when it is destroyed on leaving
    // this method, and the lambda's reference to it cannot outlive it.
    connect(this, &UserSettings::groupRemoved, &dialog, &GroupSettings::forgetGroup);
    Prompter::instance().exec(dialog);
}

void UserSettings::ManageUserTypes_clicked()
{
    // The dialog edits m_accountTypes through the pointer. This object must be its parent, because
    // the dialog passes user answers back through that parent.
    UserTypes dialog(this, m_registration.client(), m_dbMemory, &m_accountTypes, &m_actions);
    Prompter::instance().exec(dialog);
}

void UserSettings::ResponseUpdateUser(quint16 iAction, QString user, qint16 iStatus)
{
    UserRecord record;
    record.fromString(user);
    const quint16 id = quint16(record.id());
    // Success needs both a positive status and a user text with a non-zero id. Status 1 with an id
    // of 0 is still shown as a refusal, and nothing is stored.
    if (iStatus <= 0 || id == 0) {
        showRefusal(iAction, iStatus, tr("Changing User Settings"),
                    tr("Error in changing user settings "), tr("Adding User"),
                    tr("Error in adding user "));
        return;
    }
    if (iAction == quint16(UserAction::Change)) {
        m_users.insert(id, record);
        // The operator's own record is also held in m_dbMemory, so a confirmed change to his
        // account has to be written there too.
        if (m_dbMemory && id == ownId())
            m_dbMemory->user() = record;
        QListWidgetItem *current = m_ui->lwUsers->currentItem();
        if (current && current->data(Qt::UserRole).toInt() == id) {
            showUser(record);
            current->setText(record.name());
        }
    } else if (iAction == quint16(UserAction::Add)) {
        m_users.insert(id, record);
        appendUserEntry(id, record.name());
        // Rows count from 0: with five entries after the append, row 4 becomes current.
        m_ui->lwUsers->setCurrentRow(m_ui->lwUsers->count() - 1);
    }
}

void UserSettings::ResponseRemoveUser(quint16 userId, qint16 iStatus)
{
    // A refused removal and an id without a list entry both leave this null and share the error
    // box below.
    QListWidgetItem *entry = iStatus == removedStatus ? entryOf(userId) : nullptr;
    if (!entry) {
        QMyMessageBox::critical(this, tr("Deleting User"),
                                tr("Error removing User ") + QString::number(iStatus));
        return;
    }
    // Deleting the item also takes it out of the list widget, so no separate removal is needed.
    delete entry;
    QMyMessageBox::information(this, tr("Deleting User"), tr("User successfully removed"));
}

bool UserSettings::mayChangeGroups() const
{
    return mayWrite();
}

// Converts the group to the text form the public request slot takes; changeGroup does the same for
// its slot.
void UserSettings::addGroup(const GroupDefinition &group)
{
    RequestAddGroup(group.toString());
}

void UserSettings::changeGroup(const GroupDefinition &group)
{
    RequestUpdateGroup(group.toString());
}

void UserSettings::removeGroup(const QString &groupRef)
{
    RequestRemoveGroup(groupRef);
}

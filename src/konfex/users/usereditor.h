// Copyright (c) Vistrel developers
#pragma once
#include "users/useradminstore.h"
#include "workarea/useradminlist.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QTableView;
namespace Ui {
class UserEditor;
}

namespace konfex {

class DBMemory;
class TableClipboard;
class RequestRelay;
class UserTableModel;

/// The configuration program's spreadsheet of user accounts: one row per user id, the
/// account's settings, a check column per user group and a privilege column per action. It
/// asks the server for groups, actions, account types, their levels and every user when it
/// opens, builds the table after the end marker, reads and writes user list files and enrols
/// the differences. Rows the user changed, and rows the server refused, stay marked until the
/// server confirms them; the work area asks before it drops them. When a save of the program
/// changes the groups or account types, it asks for them again.
class UserEditor : public QWidget
{
    Q_OBJECT
public:

    /// `relay` and `dataStore` may be null: without a link nothing is asked, without a data
    /// store no right is granted.
    UserEditor(RequestRelay *relay, const DBMemory *dataStore, QWidget *parent = nullptr);
    ~UserEditor() override;

    /// The password new users get; the built-in one unless the settings name another.
    void setInitialPassword(const QString &password) { m_initialPassword = password; }

    const UserAdminStore &store() const { return m_data; }
    UserTableModel *model() const { return m_model; }
    QTableView *table() const;
    int tableRows() const { return m_tableRows; }
    int sortOrder() const { return m_sortOrder; }
    /// Requests are out whose end marker has not come back yet.
    bool awaitsServer() const { return m_opening || m_enrolling || m_refreshing > 0; }

    /// Writes the record into the row that carries its id; nothing when no row does.
    void fillUserRow(const UserRecord &record);
    /// Reads a row into the record; false when the row holds no user id.
    bool readUserRow(int row, UserRecord &record);
    /// Sorts on the user names in the chosen order; only column 0 sorts.
    void sortUsers(int column);

    /// A save of the program changed the list on the server: asks for it again, and for the
    /// account types' levels with the types. The table shows the answers at once when it holds
    /// no unsent edits; otherwise it stays as the edits were made on it, and its next rebuild
    /// (a reload, a loaded file, the end of an enrolment) shows them.
    void userAdminListSaved(UserAdminList list);

public slots:
    void resetTableView();
    void buildUserOverview();
    void responseSaveUserInfo(QString fileName, qint16 iStatus);
    void toggleSortCol(int iCol);
    void copy();
    void cut();
    void del();
    void paste();
    void applyUserAccountSettings(int iRow, QString userAccount, bool bFollowUserAccount);
    void Openen();
    void Bewaren();
    void Doorvoeren();

    // Answers.
    void requestEndTrendMarker();
    void ResponseGroupList(QByteArray grouplist);
    void ResponseActionList(QByteArray actionList);
    void ResponseUserAccountTypes(QString accountTypes);
    void responseAccountPrivileges(QString privileges);
    void ResponseAllUsers(QByteArray userList);
    void ResponseOneUser(QString user);
    void ResponseUpdateUser(quint16 iAction, QString user, qint16 iStatus);
    void ResponseRemoveUser(quint16 userId, qint16 iStatus);

signals:
    /// A line for the main window's event list: kind 1 information, 3 error.
    void message(QString text, int kind);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void cellPressed(const QModelIndex &index);

private:
    /// What an enrolment sent for a row, kept until the server confirms it.
    struct SentRow
    {
        QVector<QString> cells;
        bool locked = false;
        /// An addition: the server may store it under another id, so its answer is matched by
        /// name.
        bool added = false;
        QString name;
    };

    /// Takes the sent row the answer confirms off the list.
    void confirmSent(quint16 action, const UserRecord &stored);
    /// Sends the requests for the lists a save changed, once no opening answer is due.
    void askAgain();
    /// The end marker after lists asked for again: shows them, or keeps the edited table.
    void takeAskedLists();
    /// A list answer asked for again replaces its list; the opening's add to it.
    UserAdminStore::Merge listMerge() const;

    bool mayWrite() const;
    /// False, with a message, for a user without the right to change users.
    bool checkMayWrite();
    bool confirmDiscard(const QString &action);
    /// Shows `message` ("...Row %1, %2") for the first row holding a typed text that cannot
    /// travel (to the server, or with `toFile` into a user list file); true when there is one.
    bool refusesTyped(const QString &message, bool toFile = false);
    void reload();
    /// Writes an open cell editor into its cell.
    void commitOpenEditor();
    void resizeColumns();
    void updateEnrollButton();
    /// The link went: no answer to what was sent will come. The rows it did not confirm stay as
    /// they were typed, unsent edits as after a refusal, and the enrolment can be made again.
    void forgetSent();
    void sendEnrolment(const class UserEnrolment &enrolment);
    template<typename Call>
    void request(Call call);

    std::unique_ptr<Ui::UserEditor> m_ui;
    QPointer<RequestRelay> m_relay;
    qint16 m_widgetRef = 0;
    const DBMemory *m_dataStore;
    UserAdminStore m_data;
    UserTableModel *m_model;
    std::unique_ptr<TableClipboard> m_clipboard;
    QString m_initialPassword;
    int m_tableRows = 255;
    int m_sortOrder = 0;
    /// Sent rows by user id, until their answer confirms them; refused ones by the end marker.
    QMap<quint16, SentRow> m_sent;
    QMap<quint16, SentRow> m_refused;
    /// Enrolment requests are out; the end marker's answer ends the run.
    bool m_enrolling = false;
    /// The opening requests are out; the first end marker builds the table.
    bool m_opening = false;
    /// Lists a save changed that are still to be asked for.
    bool m_askGroups = false;
    bool m_askAccountTypes = false;
    /// Lists asked for again whose end marker has not come back yet.
    int m_refreshing = 0;
    /// The layout the last enrolment's rows were read in, for the rows it keeps.
    UserTableLayout m_sentLayout;
};

} // namespace konfex

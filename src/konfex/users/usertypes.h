// Copyright (c) Vistrel developers
#pragma once
#include "users/accounttypestore.h"

#include "records/privilegedefinition.h"

#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QQueue>

#include <memory>

class QListWidgetItem;
namespace Ui {
class UserTypes;
}

namespace konfex {

class DBMemory;
class RequestRelay;

/// The account types of the user administration on the server, with the read and write level
/// of every action: lists them and adds, changes and removes them there, enciphered. Additions
/// and changes show when the server's answer brings them; a removal at once. A change the
/// server does not store is reported and can be taken up again with the values that were given.
class UserTypes : public QDialog
{
    Q_OBJECT
public:
    /// relay may be null: then nothing is registered or sent. Without the write level of
    /// the user-administration privilege in `dataStore` nothing is asked and only "Close" shows.
    /// User-update answers that reach the dialog go on as `userUpdated`.
    UserTypes(QWidget *parent, RequestRelay *relay, const DBMemory *dataStore);
    ~UserTypes() override;

    const QMap<quint16, UserAccountType> &accountTypes() const { return m_accountTypes.types(); }
    const QMap<quint16, PrivilegeDefinition> &actions() const { return m_actions; }

public slots:
    void AddType_clicked();
    void Properties_clicked();
    void DeleteType_clicked();
    void ResponseActionList(QByteArray actionList);
    void ResponseUserAccountTypes(QString accountTypes);
    void responseAccountPrivileges(QString privileges);
    void responseUpdateAccountType(QString accounttype);
    void ResponseUpdateUser(quint16 iAction, QString user, qint16 iStatus);

signals:
    /// A user-update answer that reached the dialog, for the user editors of the work area.
    void userUpdated(quint16 action, QString user, qint16 status);
    /// The server stored an addition or change, or a removal went out: the account types or
    /// their levels differ from what other windows were told.
    void accountTypesSaved();

private:
    enum class Action : qint16 { Add = 1, Change = 2, Remove = 3 };
    struct SentType
    {
        Action action;
        UserAccountType type;
    };

    bool mayChange();
    /// Runs the type's settings, starting from `shown`, and sends what was given.
    void editType(Action action, const UserAccountType &shown);
    /// `now` with what `edited` changes from `untouched` (name, description, each level).
    static UserAccountType changedOnto(const UserAccountType &untouched,
                                       const UserAccountType &edited, UserAccountType now);
    /// Why what was typed into the account type's settings cannot be sent, one field a line,
    /// read from its fields before the record form drops its separators.
    static QString typedProblems(const QDialog &settings);
    /// False when the request did not go out.
    bool send(Action action, const UserAccountType &type);
    void addItem(const UserAccountType &type);
    QListWidgetItem *itemOf(quint16 number) const;
    void reportRefusal();

    std::unique_ptr<Ui::UserTypes> m_ui;
    QPointer<RequestRelay> m_relay;
    const DBMemory *m_dataStore;
    qint16 m_widgetRef = 0;
    QMap<quint16, PrivilegeDefinition> m_actions;
    AccountTypeStore m_accountTypes;
    /// Additions and changes sent and not yet answered, oldest first.
    QQueue<SentType> m_sent;
};

} // namespace konfex

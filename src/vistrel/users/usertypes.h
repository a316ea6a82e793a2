// Copyright (c) Vistrel developers
#pragma once
#include "net/tcpclient.h" // WidgetRegistration needs the whole class
#include "net/widgetregistration.h"

#include <QDialog>
#include <QMap>

#include <memory>

class DBMemory;
class PrivilegeDefinition;
class UserAccountType;
namespace Ui {
class UserTypes;
}

/// The account types on the server: lists them and adds, changes and deletes them there. The
/// two maps belong to the user administration, which outlives the dialog; the dialog keeps the
/// account-type map current with the server's answers while it runs.
class UserTypes : public QDialog
{
    Q_OBJECT
public:
    UserTypes(QWidget *parent, TcpClient *tcpClient, DBMemory *dbMemory,
              QMap<quint16, UserAccountType> *accountTypes,
              const QMap<quint16, PrivilegeDefinition> *privileges);
    ~UserTypes() override;

private slots:
    void AddType_clicked();
    void Properties_clicked();
    void DeleteType_clicked();
    void responseAccountPrivileges(QString privileges);
    void responseUpdateAccountType(QString accounttype);
    void ResponseUpdateUser(quint16 iAction, QString user, qint16 iStatus);

private:
    enum class Action : qint16 { Add = 1, Change = 2, Delete = 3 };
    /// The write level of the user-administration privilege, asked again by every change.
    bool mayChange() const;
    void send(Action action, const UserAccountType &type);
    void appendEntry(const UserAccountType &type);

    std::unique_ptr<Ui::UserTypes> m_ui;
    DBMemory *m_dbMemory;
    QMap<quint16, UserAccountType> *m_accountTypes;
    const QMap<quint16, PrivilegeDefinition> *m_privileges;
    WidgetRegistration m_registration;
};

// Copyright (c) Vistrel developers
#pragma once
#include "users/useradminstore.h"

#include "data/userrecord.h"
#include "records/groupdefinition.h"
#include "records/privilegedefinition.h"

#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QVector>

#include <memory>

namespace Ui {
class UserOverview;
}

namespace konfex {

class RequestRelay;

/// A read-only table of every user of the server against the user groups: account type,
/// whether the user follows it, membership per group and map start. It asks for everything when
/// it opens and sends nothing back. No password is shown.
class UserOverview : public QDialog
{
    Q_OBJECT
public:
    /// tcpClient may be null: then nothing is registered or asked.
    explicit UserOverview(RequestRelay *relay, QWidget *parent = nullptr);
    ~UserOverview() override;

    /// Users by id, with their full records once those arrived.
    const QMap<quint16, UserRecord> &users() const { return m_data.users(); }

public slots:
    void ResponseGroupList(QByteArray grouplist);
    void ResponseAllGroupTypes(QString groupTypes);
    void ResponseUserAccountTypes(QString accountTypes);
    void ResponseAllUsers(QByteArray userList);
    void ResponseOneUser(QString user);
    void requestEndTrendMarker();
    void ResponseActionList(QByteArray actionList);
    void responseAccountPrivileges(QString privileges);
    /// One row per user: account type, following it, membership per group, map start.
    void buildUserOverviewTolmar();
    /// Per group its users with their own levels per action, then the users of every group.
    void buildUserOverview();

private:
    void addUserRowTolmar(int row, const UserRecord &user);
    void addGroupRow(int row, const QString &text);
    void addUserRow(int row, const UserRecord &user);
    /// Column 0 to 2 of both builds.
    void addUserStart(int row, const UserRecord &user);
    void setCell(int row, int column, const QString &text);
    QString accountTypeName(quint16 number) const;
    void finishHeaders();
    /// Users whose full record arrived, in ascending id.
    QList<UserRecord> shownUsers() const;

    std::unique_ptr<Ui::UserOverview> m_ui;
    QPointer<RequestRelay> m_relay;
    qint16 m_widgetRef = 0;
    /// Actions, account types and users; the groups are read into m_groups by usergrouplists.
    UserAdminStore m_data;
    QMap<int, GroupDefinition> m_groups;
    QMap<int, QString> m_groupTypes;
    /// The group references and action numbers behind the columns, fixed by the first build.
    QVector<int> m_groupColumns;
    QVector<quint16> m_actionColumns;
};

} // namespace konfex

// Copyright (c) Vistrel developers
#pragma once
#include "data/grouphierarchy.h"
#include "net/tcpclient.h" // WidgetRegistration needs the whole class
#include "net/widgetregistration.h"
#include "records/useraccounttype.h"

#include <QDialog>
#include <QHash>
#include <QMap>
#include <QSet>

#include <memory>

class DBMemory;
class QStandardItem;
class QTreeWidgetItem;
namespace Ui {
class UserRoles;
}

/// Which users hold which account type (role) in each station group, as a tree: group, its
/// roles, under each role its users. It loads groups, users and account types in a chain of
/// three requests and stores nothing: what the administrator rearranges stays in the tree.
class UserRoles : public QDialog
{
    Q_OBJECT
public:
    UserRoles(TcpClient *tcpClient, DBMemory *dbMemory, QWidget *parent);
    ~UserRoles() override;

public slots:
    void setIconSize(QSize iconSize);

private slots:
    void onApplyClicked();
    void itemDropped(QWidget *w, QStandardItem *md);
    void onRefresh();
    void onAddOneClicked();
    void onAddAllClicked();
    void onRemoveOneClicked();
    void onRemoveAllClicked();
    void ResponseGroupList(QByteArray groupList);
    void ResponseAllUsers(QByteArray userList);
    void ResponseUserAccountTypes(QString data);

private:
    bool mayChange() const;
    void request(quint16 number);
    void refuse(const QString &text);
    /// The group's entry, made with those of its ancestors first; a parent loop is cut where
    /// it closes, which makes that group a top-level entry.
    QTreeWidgetItem *groupEntry(int id, QSet<int> &visiting);
    void addRoleItems(QTreeWidgetItem *entry, const GroupRecord &group);
    QTreeWidgetItem *currentTreeEntry(QChar kind) const;
    QTreeWidgetItem *copyOfListEntry(int row) const;

    std::unique_ptr<Ui::UserRoles> m_ui;
    DBMemory *m_dbMemory;
    WidgetRegistration m_registration;
    QMap<quint16, QString> m_users; ///< id -> name
    QMap<int, UserAccountType> m_accountTypes;
    GroupHierarchy m_hierarchy;
    QMap<int, GroupRecord> m_groups;
    QHash<int, QTreeWidgetItem *> m_groupEntries;
};

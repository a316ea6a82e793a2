// Copyright (c) Vistrel developers
#pragma once
#include "records/groupdefinition.h"

#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QQueue>

#include <memory>

class QListWidgetItem;
namespace Ui {
class GroupSettings;
}

namespace konfex {

class DBMemory;
class TcpClient;

/// The user groups of the user administration on the server: lists them and adds, changes and
/// removes them there, each change as soon as the administrator confirms it. The list follows
/// the server's answers, never the requests. A change the server refuses is reported and can be
/// taken up again with the values that were given.
class GroupSettings : public QDialog
{
    Q_OBJECT
public:
    /// tcpClient may be null: then nothing is registered or sent. `stations` (station number ->
    /// name; null for none) must outlive the dialog. Changes need the write level of the user-administration
    /// privilege in `dataStore`; without a store nothing is changed.
    GroupSettings(TcpClient *tcpClient, const QMap<int, QString> *stations,
                  const DBMemory *dataStore, QWidget *parent = nullptr);
    ~GroupSettings() override;

    /// Groups by the value of their reference, as the server last confirmed them.
    const QMap<int, GroupDefinition> &groups() const { return m_groups; }
    const QMap<int, QString> &groupTypes() const { return m_groupTypeMap; }

public slots:
    void ResponseGroupList(QByteArray grouplist);
    void ResponseAllGroupTypes(QString groupTypes);
    void ResponseUpdateGroup(quint16 iAction, QString group, qint16 iStatus);
    void ResponseRemoveGroup(QString groupref, qint16 iStatus);

private slots:
    void AddGroup_clicked();
    void PropertiesGroup_clicked();
    void DeleteGroup_clicked();
    void Ok_clicked();
    void Cancel_clicked();
    void groupUpdated(QString groupRef);
    void groupRemoved(QString groupRef);

private:
    enum class Action : quint16 { Add = 1, Change = 2 };
    struct SentChange
    {
        Action action;
        GroupDefinition group;
    };

    bool mayChange();
    /// The stored group of the selected item; false (after saying why, where the user should
    /// know) when there is none.
    bool selectedGroup(const QString &title, GroupDefinition &group);
    /// Asks for a new group's name, starting from `name`.
    void addGroup(const QString &name);
    /// Runs the properties of `shown`, the stored group or the values of a refused change.
    void editGroup(const GroupDefinition &shown);
    /// False, after saying why, for a name the group text cannot carry.
    bool acceptsName(const QString &title, const QString &name);
    void send(Action action, const GroupDefinition &group);
    void appendItem(const GroupDefinition &group);
    QListWidgetItem *itemOf(int reference) const;
    void offerAgain(const SentChange &change, const QString &title, const QString &text);

    std::unique_ptr<Ui::GroupSettings> m_ui;
    QPointer<TcpClient> m_tcpClient;
    qint16 m_widgetRef = 0;
    QMap<int, GroupDefinition> m_groups;
    const QMap<int, QString> *m_stations;
    QMap<int, QString> m_groupTypeMap;
    const DBMemory *m_dataStore;
    /// Additions and changes sent and not yet answered, in the order sent: the server answers
    /// in request order.
    QQueue<SentChange> m_sent;
};

} // namespace konfex

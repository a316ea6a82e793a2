// Copyright (c) Vistrel developers
#pragma once
#include "data/userrecord.h"
#include "host/linkedpanel.h"
#include "net/tcpclient.h" // WidgetRegistration and the slot signature need the whole class
#include "net/widgetregistration.h"
#include "records/groupdefinition.h"
#include "records/privilegedefinition.h"
#include "records/useraccounttype.h"
#include "ui/grouprequests.h"
#include "users/useradminparent.h"

#include <QDialog>
#include <QMap>

#include <functional>
#include <memory>

class DBMemory;
class QListWidgetItem;
namespace Ui {
class UserSettings;
}

/// The user administration: lists the server's user accounts, shows the selected one and sends
/// every change of users and station groups to the server, showing it when the server confirms.
/// Its sub-dialogs work on the six maps it keeps and hand their results back to it.
class UserSettings : public QDialog,
                     public LinkedPanel,
                     public UserAdminParent,
                     private GroupRequests
{
    Q_OBJECT
    Q_INTERFACES(LinkedPanel UserAdminParent)
public:
    /// The main window's map position, for "Use current coordinates" in the full settings.
    using MapCoordsSource = std::function<bool(double *latitude, double *longitude, int *zoom)>;

    UserSettings(QWidget *parent, TcpClient *tcpClient, DBMemory *dbMemory);
    ~UserSettings() override;

    void setMapCoordsSource(MapCoordsSource source) { m_mapCoords = std::move(source); }
    /// The map back-end's name: the full settings show the WMS layers when it names "wms".
    void setMapProvider(const QString &provider) { m_mapProvider = provider; }

    /// False when no map position is known.
    bool currentMapCoords(double *latitude, double *longitude, int *zoomLevel) override;

signals:
    void groupUpdated(QString groupRef);
    void groupRemoved(QString groupref);

public slots:
    /// With none the dialog gives its reference back and sends nothing more (log-off).
    void setTcpClient(TcpClient *client) override;

    void ResponseActionList(QByteArray actionList);
    void ResponseAllStations(QByteArray allStations);
    void ResponseAllUsers(QByteArray userList);
    void ResponseUpdateUser(quint16 iAction, QString user, qint16 iStatus) override;
    void ResponseRemoveUser(quint16 userId, qint16 iStatus);
    void ResponseOneUser(QString user);
    void ResponseAllGroupTypes(QString groupTypes);
    void ResponseGroupList(QByteArray grouplist);
    void ResponseUpdateGroup(quint16 iAction, QString group, qint16 iStatus);
    void ResponseRemoveGroup(QString groupRef, qint16 iStatus);
    void ResponseOneGroup(QString group);
    void RequestAddGroup(QString groupString);
    void RequestRemoveGroup(QString groupRef);
    void RequestUpdateGroup(QString groupString);
    void ResponseUserAccountTypes(QString accountTypes);
    void ManageUserTypes_clicked();
    void responseAccountPrivileges(QString privileges);

private slots:
    void AddUser_clicked();
    void DeleteUser_clicked();
    void ManageGroups_clicked();
    void ChangeUsername_clicked();
    void ChangeAccountType_clicked();
    void ChangePassword_clicked();
    void AdvancedSettings_clicked();
    void Close_clicked();
    void currentUserChanged(QListWidgetItem *current, QListWidgetItem *previous);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class UserAction : quint16 { Add = 1, Change = 2 };

    bool mayWrite() const;
    // The requests of the group settings, which hand on to the request slots.
    bool mayChangeGroups() const override;
    void addGroup(const GroupDefinition &group) override;
    void changeGroup(const GroupDefinition &group) override;
    void removeGroup(const QString &groupRef) override;
    bool mayRead() const;
    /// Whether the operator may change this user's password and full settings: with write any
    /// user, with read only himself.
    bool mayChangeOwnFields(quint16 id) const;
    quint16 ownId() const;
    /// The full record of the current entry; false for no entry, an unknown id or a summary
    /// (a summary sent back would empty every other field of the account on the server).
    bool currentFullRecord(UserRecord &record) const;
    void showUser(const UserRecord &record);
    /// The user name in the header, shortened with an ellipsis to the room the window gives it.
    void showName(const QString &name);
    void elideName();
    void showDetailsEnabled(bool enabled, quint16 id);
    void appendUserEntry(quint16 id, const QString &name);
    QListWidgetItem *entryOf(quint16 id) const;
    void sendUser(UserAction action, const UserRecord &record);
    /// The refusal of a change (action 2) or an addition, with the server's status.
    void showRefusal(quint16 action, qint16 status, const QString &changeTitle,
                     const QString &changeText, const QString &addTitle, const QString &addText,
                     const QString &reason = QString());
    /// Queues the call on the server link with this dialog's reference; nothing without a link.
    void request(std::function<void(TcpClient *, qint16)> call);
    void requestLists();

    std::unique_ptr<Ui::UserSettings> m_ui;
    QString m_shownName;
    QWidget *m_mainWindow;
    DBMemory *m_dbMemory;
    WidgetRegistration m_registration;
    QMap<quint16, UserRecord> m_users;
    QMap<quint16, PrivilegeDefinition> m_actions;
    QMap<quint16, UserAccountType> m_accountTypes;
    QMap<int, QString> m_stations;
    QMap<quint16, GroupDefinition> m_groups;
    QMap<int, QString> m_groupTypes;
    /// The levels of answer 278, applied again whenever the account types (185) arrive, so
    /// they do not depend on the order of the two answers.
    QMap<quint16, QMap<int, int>> m_accountPrivileges;
    MapCoordsSource m_mapCoords;
    QString m_mapProvider;
};

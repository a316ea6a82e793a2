// Copyright (c) Vistrel developers
#pragma once
#include "ui/groupsettings.h"

#include <QMap>
#include <QPointer>

#include <memory>

namespace konfex {

class RequestRelay;

/// The configuration program's group settings: the shared dialog, registered with the link for
/// its own answers, asking for the groups and their types as it opens and sending each change
/// through the request relay. A change the server refuses is reported and can be taken up
/// again with the values that were given.
class GroupSettings : public ::GroupSettings
{
    Q_OBJECT
public:
    /// relay may be null: then nothing is registered or sent, and nothing may be changed.
    /// `stations` (station number -> name; null for none) must outlive the dialog.
    GroupSettings(RequestRelay *relay, const QMap<int, QString> *stations,
                  QWidget *parent = nullptr);
    ~GroupSettings() override;

    const QMap<int, QString> &groupTypes() const { return m_groupTypeMap; }

public slots:
    void ResponseGroupList(QByteArray grouplist);
    void ResponseAllGroupTypes(QString groupTypes);
    void ResponseUpdateGroup(quint16 iAction, QString group, qint16 iStatus);
    void ResponseRemoveGroup(QString groupref, qint16 iStatus);

signals:
    /// The server stored or removed a group: the groups differ from what other windows were told.
    void groupsSaved();

private:
    class Requests;

    GroupSettings(std::unique_ptr<Requests> requests, const QMap<int, QString> *stations,
                  QWidget *parent);

    std::unique_ptr<Requests> m_requests;
    QMap<int, QString> m_groupTypeMap;
};

} // namespace konfex

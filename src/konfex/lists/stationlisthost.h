// Copyright (c) Vistrel developers
#pragma once
#include "data/stationrecord.h"

#include <QMap>
#include <QString>
#include <QStringList>

/// What the station list editor needs of the configuration program's main window: the server's
/// stations, the user's rights, the state of the configuration actions, and the requests it
/// sends. The program's main window is reached through an adapter, tests use their own.
class StationListHost
{
public:
    virtual ~StationListHost() = default;

    /// Station number -> record, as the server last reported them.
    virtual QMap<int, StationRecord> stations() const = 0;
    /// Level 1 read, 2 write.
    virtual bool hasPrivilege(int privilege, int level) const = 0;
    /// The user may handle every area's stations.
    virtual bool userKindIsZero() const = 0;
    /// The user's highest station number.
    virtual int maxStation() const = 0;
    /// Open actions, or stations whose last action failed.
    virtual bool configurationActionsPending() const = 0;
    /// Station numbers whose last action failed, as texts.
    virtual QStringList failedConfigurationStations() const = 0;
    /// Template names (upper case, no extension) known for a protocol; empty when none.
    virtual QStringList templatesForProtocol(const QString &protocol) const = 0;

    /// Sends the station lines (message 140) and counts one open action; false when there is no
    /// link to send them on.
    virtual bool updateStations(const QString &lines) = 0;
    /// Sends the station numbers for enrolment (message 255); counts an open action when asked.
    virtual bool enrollStations(const QString &references, bool countsAsOpenAction) = 0;
};

// Copyright (c) Vistrel developers
#pragma once
#include "stations/stationbaseconfigtab.h"

/// The configuration tab that lists the station's alarm tags with their events, alarms and priority flags.
class StationAlarmTab : public StationBaseConfigTab
{
    Q_OBJECT
public:
    StationAlarmTab(const QString &suffix, int kind, const QList<TagRecord> &tags,
        const QList<TagRecord> &telegrams, QWidget *parent)
        : StationBaseConfigTab(suffix, tags, telegrams, parent)
    {
        createTable(kind);
    }
};

// Copyright (c) Vistrel developers
#pragma once
#include "stations/stationbaseconfigtab.h"

/// The configuration tab that lists the station's report tags with their report columns.
class StationReportsTab : public StationBaseConfigTab
{
    Q_OBJECT
public:
    StationReportsTab(const QString &suffix, int kind, const QList<TagRecord> &tags,
        const QList<TagRecord> &telegrams, QWidget *parent)
        : StationBaseConfigTab(suffix, tags, telegrams, parent)
    {
        createTable(kind);
    }
};

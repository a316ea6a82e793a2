// Copyright (c) Vistrel developers
#pragma once
#include "stations/stationbaseconfigtab.h"

/// The configuration tab that lists the station's trended tags (those with a data-drum address).
class StationTrendsTab : public StationBaseConfigTab
{
    Q_OBJECT
public:
    StationTrendsTab(const QString &suffix, int kind, const QList<TagRecord> &tags,
        const QList<TagRecord> &telegrams, QWidget *parent)
        : StationBaseConfigTab(suffix, tags, telegrams, parent)
    {
        createTable(kind);
    }
};

// Copyright (c) Vistrel developers
#pragma once
#include <QObject>
#include <QString>

/// The map window as its map item sees it: told of a click on a station object, asked for the
/// tooltip of the station under the mouse. Keys are station keys ("12", or "12_3" for a data
/// group). The station maps implement it; the map item finds it with qobject_cast on its owner,
/// and an owner without it (the analysis designer) is told nothing.
class MapItemOwner
{
public:
    virtual ~MapItemOwner() = default;

    virtual void stationClicked(const QString &stationKey) = 0;
    virtual QString stationToolTip(const QString &stationKey) const = 0;
};

Q_DECLARE_INTERFACE(MapItemOwner, "vistrel.MapItemOwner")

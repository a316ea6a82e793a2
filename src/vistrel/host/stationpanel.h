// Copyright (c) Vistrel developers
#pragma once
#include <QObject>
#include <QString>

/// A panel that shows one station as the main window chooses it: the station information dock
/// and the gadgets beside a station picture. They implement it; the main window and its gadget
/// panel find it with qobject_cast.
class StationPanel
{
public:
    virtual ~StationPanel() = default;

    /// Shows the station of the key (its number as text), asking the server when it must.
    virtual void updateStationInfo(const QString &station) = 0;
    /// Shows no station.
    virtual void clearStationInfo() = 0;
    /// Forgets the station, so that the next one given is asked for even when it is the one
    /// shown; a panel that keeps nothing of it has nothing to forget.
    virtual void resetStationNumber() {}
};

Q_DECLARE_INTERFACE(StationPanel, "vistrel.StationPanel")

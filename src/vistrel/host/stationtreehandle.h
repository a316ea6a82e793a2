// Copyright (c) Vistrel developers
#pragma once
#include <QObject>
#include <QString>

/// The station tree as the main window sees it: which station is current, selecting and stepping
/// through stations, and the refreshes the session asks of it. The tree implements it; the main
/// window finds it in its dock with qobject_cast.
class StationTreeHandle
{
public:
    virtual ~StationTreeHandle() = default;

    /// The current station item's number; 0 without one.
    virtual int currentStationNumber() const = 0;
    /// Selects the station and opens its picture under that name when it differs.
    virtual void findAndSelectStation(int iLokRef, const QString &tofName) = 0;
    /// Selects the next (or previous) station after `iLokRef` and opens its status picture.
    virtual void findAndSelectNextOrPrevStation(int iLokRef, bool bNext) = 0;
    /// Shows the details anew when the group or station is the selected one.
    virtual void updateDetailsIfSelected(const QString &groupOrId) = 0;
    virtual void clearTree() = 0;
    /// Asks the server for the stations of the tree.
    virtual void FetchAndAddStations() = 0;
    /// The map's station types have come: the tree colours its stations by type.
    virtual void stationTypesReceived() = 0;
};

Q_DECLARE_INTERFACE(StationTreeHandle, "vistrel.StationTreeHandle")

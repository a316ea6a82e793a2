// Copyright (c) Vistrel developers
#pragma once
#include "host/stationpanel.h"
#include "maps/maphome.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class MapGadget;
}
class DBMemory;
class OviMapWidget;
class TcpClient;

/// The station position gadget: a small map without controls that shows where the selected
/// station lies. Each station selected (by number) clears the map, puts the station on it,
/// fits the view to it and zooms out two levels.
class MapGadget : public QWidget, public StationPanel
{
    Q_OBJECT
    Q_INTERFACES(StationPanel)
public:
    /// Where the map starts: latitude and longitude in degrees, and the zoom level.
    static constexpr double startLatitude = maphome::latitude;
    static constexpr double startLongitude = maphome::longitude;
    static constexpr double startZoomLevel = maphome::zoomLevel;
    /// Levels the view goes out after fitting the station.
    static constexpr int zoomOutLevels = 2;

    /// Link and store are not owned and may be null; `station` counts as shown already.
    MapGadget(TcpClient *client, DBMemory *store, const QString &station,
              QWidget *parent = nullptr);
    ~MapGadget() override;

    OviMapWidget *mapWidget() const { return m_map; }
    QString currentStation() const { return m_station; }

public slots:
    void updateStationInfo(const QString &lokRef) override;
    /// The map keeps the last station: nothing asks the position gadget to show none.
    void clearStationInfo() override {}

private:
    std::unique_ptr<Ui::MapGadget> m_ui;
    QPointer<TcpClient> m_client;
    qint16 m_widgetRef = 0;
    DBMemory *m_store = nullptr;
    QString m_station;
    OviMapWidget *m_map = nullptr;
};

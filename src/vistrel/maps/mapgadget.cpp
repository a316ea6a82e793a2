// Copyright (c) Vistrel developers
#include "maps/mapgadget.h"

#include "data/dbmemory.h"
#include "maps/ovimapwidget.h"
#include "maps/qrmapwidget.h"
#include "net/tcpclient.h"
#include "ui_mapgadget.h"

#include <QGeoRectangle>
#include <QIcon>

MapGadget::MapGadget(TcpClient *client, DBMemory *store, const QString &station,
                     QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::MapGadget>())
    , m_client(client)
    , m_store(store)
    , m_station(station)
{
    m_ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/stationinfo")));
    if (m_client)
        m_widgetRef = m_client->registerWidget(this);
    // A map window of its own (registered under its own source name), without a parent so
    // that it reads no settings of the main window.
    m_map = new OviMapWidget(client, store, QStringLiteral("openstreetmap"), true, false,
                             startLatitude, startLongitude, startZoomLevel);
    m_map->showNavigationCross(false);
    m_map->enableNavigation(false);
    m_map->showNavigation(false);
    m_ui->horizontalLayout->addWidget(m_map);
    updateStationInfo(m_station);
}

MapGadget::~MapGadget()
{
    if (m_client)
        m_client->unregisterWidget(m_widgetRef);
    delete m_map;
}

void MapGadget::updateStationInfo(const QString &lokRef)
{
    if (lokRef.toInt(nullptr, 10) == m_station.toInt(nullptr, 10))
        return;
    m_station = lokRef;
    if (!m_map)
        return;
    QGeoCoordinate centre;
    qreal zoom = 0;
    if (QRMapWidget *item = m_map->mapItem()) {
        centre = item->center();
        zoom = item->zoomLevel();
    }
    m_map->clearMap();
    // Clearing resets the view; a station that cannot be shown leaves it where it was.
    const auto restoreView = [this, centre, zoom] {
        if (centre.isValid())
            m_map->moveMapCoords(centre.latitude(), centre.longitude(), zoom);
    };
    if (!m_store) {
        restoreView();
        return;
    }
    const StationEntry &entry = m_store->station(lokRef);
    const int number = entry.numberValue();
    const double latitude = entry.latitude();
    const double longitude = entry.longitude();
    if (number == 0 || lokRef.toInt(nullptr, 10) != number) {
        restoreView();
        return;
    }
    m_map->addRtu(lokRef, latitude, longitude, QString(), QString());
    // 0, 0 is where an entry without a position lies, in the sea: the view stays.
    QRMapWidget *item = m_map->mapItem();
    if (!item)
        return;
    if (!OviMapWidget::isValidCoordinate(latitude, longitude)) {
        restoreView();
        return;
    }
    const QGeoCoordinate position(latitude, longitude);
    const QGeoRectangle box(position, position);
    if (!box.isValid())
        return;
    item->fitInViewport(box, false);
    if (item->zoomLevel() > zoomOutLevels)
        item->setZoomLevel(item->zoomLevel() - zoomOutLevels);
}

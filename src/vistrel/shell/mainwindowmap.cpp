// Copyright (c) Vistrel developers
// The overview map as the frame sees it: a window of the maps area that the program puts in
// the Overview tab, reached as its OverviewMapHandle (the shell does not link the maps area).
#include "shell/mainwindow.h"

#include "data/dbmemory.h"
#include "data/privileges.h"
#include "data/stationbounds.h"
#include "host/overviewmaphandle.h"
#include "net/tcpclient.h"
#include "shell/displaysettings.h"
#include "shell/moduleopener.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
/// The zoom level of a move request that keeps the slider's level.
constexpr quint16 keepZoomLevel = 0xFFFF;
constexpr double latitudeLimit = 90;
constexpr double longitudeLimit = 180;

/// The map's own coordinate rule: both non-zero and within the world.
bool validCoordinate(double latitude, double longitude)
{
    // Zero stands for a coordinate that was not filled in: 52.1 with 0 is rejected, just as 91
    // with 5 is for lying outside the world.
    return latitude != 0 && longitude != 0 && qAbs(latitude) <= latitudeLimit &&
           qAbs(longitude) <= longitudeLimit;
}

/// The map's handle; null while the Overview tab holds the plain widget the frame starts with.
OverviewMapHandle *overviewMapOf(QWidget *map)
{
    // The cast also gives null for a null widget, so the methods below need one test to cover both
    // a missing map and the plain one.
    return qobject_cast<OverviewMapHandle *>(map);
}
} // namespace

// Takes over the widget and destroys the one it replaces. Passing the present map again must do
// nothing, because the delete below would destroy the very widget being set.
void MainWindow::setOverviewMap(QWidget *map)
{
    if (!map || map == m_overviewMap)
        return;
    QMdiSubWindow *subWindow = m_opener->findSubWindowByTitle(tr("Overview"));
    QWidget *previous = m_overviewMap;
    // The old widget is taken out of the tab before it is deleted, so the window is free to
    // receive the new one.
    if (subWindow && subWindow->widget() == previous)
        subWindow->setWidget(nullptr);
    delete previous;
    m_overviewMap = map;
    m_overviewMap->setObjectName(QStringLiteral("overviewMap"));
    if (subWindow) {
        subWindow->setWidget(map);
        map->showMaximized();
    } else {
        // Without an Overview tab the map becomes a hidden child of the frame, which then owns it
        // and keeps it from appearing as a window of its own.
        map->setParent(this);
        map->hide();
    }
    if (OverviewMapHandle *handle = overviewMapOf(map))
        handle->setStationIconStyle(m_settings->statusIconStyle);
}

void MainWindow::releaseOverviewMapMemory()
{
    // Its tiles and drawn cells are tens of megabytes; shown again, it draws them anew.
    if (OverviewMapHandle *map = overviewMapOf(m_overviewMap))
        map->releaseMapMemory();
}

bool MainWindow::currentMapCoords(double *latitude, double *longitude, int *zoomLevel) const
{
    OverviewMapHandle *map = overviewMapOf(m_overviewMap);
    if (!map || !latitude || !longitude || !zoomLevel)
        return false;
    // Read into locals first, so that the caller's variables stay untouched when the map cannot
    // give its position.
    qreal lat = 0;
    qreal lon = 0;
    int zoom = 0;
    if (!map->currentMapCoords(lat, lon, zoom))
        return false;
    *latitude = lat;
    *longitude = lon;
    *zoomLevel = zoom;
    return true;
}

void MainWindow::moveMapCoords(qreal x, qreal y, quint16 zoom)
{
    OverviewMapHandle *map = overviewMapOf(m_overviewMap);
    if (!map)
        return;
    // A zoom of 12 is passed on as 12.0, whereas 65,535 is replaced by the slider's present value.
    // The x goes where showMapSession passes the latitude, and y where it passes the longitude.
    const qreal level = zoom == keepZoomLevel ? qreal(map->zoomSliderValue()) : qreal(zoom);
    map->moveMapCoords(x, y, level);
}

// The order of the values matters more than their names: fitMapAroundStations passes south, west,
// north and east to the same call.
void MainWindow::ensureMapVisible(qreal leftLat, qreal topLon, qreal rightLat, qreal bottomLon)
{
    if (OverviewMapHandle *map = overviewMapOf(m_overviewMap))
        map->fitInViewport(leftLat, topLon, rightLat, bottomLon);
}

void MainWindow::pinPointStation(qint16 lokRef)
{
    if (OverviewMapHandle *map = overviewMapOf(m_overviewMap))
        map->pinPointStation(lokRef);
}

// Chooses a view for users without a stored position; one non-zero coordinate is enough to leave
// the map alone.
void MainWindow::fitMapAroundStations()
{
    const UserRecord &user = m_dataStore->user();
    OverviewMapHandle *map = overviewMapOf(m_overviewMap);
    if (!map || user.latitude() != 0 || user.longitude() != 0)
        return;
    StationBounds bounds;
    for (const StationEntry &station : m_dataStore->stations()) {
        // A station without coordinates would otherwise stretch the area to zero latitude and
        // longitude.
        if (validCoordinate(station.latitude(), station.longitude()))
            bounds.add(station.latitude(), station.longitude());
    }
    if (bounds.isEmpty() || !validCoordinate(bounds.north(), bounds.west()) ||
        !validCoordinate(bounds.south(), bounds.east()))
        return;
    // Stations at 52.0, 4.5 and 51.0, 6.0 give south 51.0, west 4.5, north 52.0 and east 6.0.
    map->fitInViewport(bounds.south(), bounds.west(), bounds.north(), bounds.east());
    // The level is read after the fit, because the fit is what determines it.
    map->mapZoomLevelChanged(map->zoomLevel());
}

void MainWindow::applyMapSettings()
{
    // Text that is not a number converts to 0.
    const qreal latitude = m_settings->mapDefaultLatitude.toFloat();
    const qreal longitude = m_settings->mapDefaultLongitude.toFloat();
    const qreal zoom = m_settings->mapDefaultZoomLevel;
    const int iconStyle = m_settings->statusIconStyle;
    // The lambdas hold copies, so they use the values read here whenever they run, even if the
    // settings change in between.
    OverviewMapHandle::post(m_overviewMap, [latitude, longitude, zoom](OverviewMapHandle &map) {
        map.setDefaultMapCoords(latitude, longitude, zoom);
    });
    OverviewMapHandle::post(m_overviewMap, [iconStyle](OverviewMapHandle &map) {
        map.setStationIconStyle(iconStyle);
    });
}

void MainWindow::showMapSession()
{
    OverviewMapHandle *map = overviewMapOf(m_overviewMap);
    if (!map)
        return;
    const UserRecord &user = m_dataStore->user();
    // The link comes first, so the map already has its connection when the steps below change what
    // it shows.
    map->setServerLink(m_client.get());
    // Privilege 8 at no level disables navigation.
    map->enableNavigation(!m_dataStore->hasPrivilege(Privilege::OverviewMap, Access::None));
    if (user.latitude() != 0.0 && user.longitude() != 0.0) {
        const qreal latitude = user.latitude();
        const qreal longitude = user.longitude();
        const qreal zoom = user.zoomLevel();
        OverviewMapHandle::post(m_overviewMap, [latitude, longitude, zoom](OverviewMapHandle &to) {
            to.moveMapCoords(latitude, longitude, zoom);
        });
    }
    // The setting may be written in any case, but the map receives the name in lower case. Other
    // map types leave its provider as it is.
    if (m_settings->mapType.compare(QLatin1String("wms"), Qt::CaseInsensitive) == 0)
        map->setMapProvider(QStringLiteral("wms"));
}

void MainWindow::clearMapSession()
{
    if (OverviewMapHandle *map = overviewMapOf(m_overviewMap)) {
        // The link is taken away before the map is emptied, so the map no longer holds the ended
        // connection while it clears.
        map->setServerLink(nullptr);
        map->clearMap();
    }
}

// Changes the link alone and leaves what is drawn, unlike clearMapSession.
void MainWindow::handLinkToMap(TcpClient *link)
{
    if (OverviewMapHandle *map = overviewMapOf(m_overviewMap))
        map->setServerLink(link);
}

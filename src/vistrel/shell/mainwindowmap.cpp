// Copyright (c) Vistrel developers
// The overview map as the frame sees it: a window of the maps area that the program puts in
// the Overview tab, reached by slot name (the shell does not link the maps area).
#include "shell/mainwindow.h"

#include "core/namedcall.h"
#include "data/dbmemory.h"
#include "data/privileges.h"
#include "data/stationbounds.h"
#include "net/tcpclient.h"
#include "shell/displaysettings.h"
#include "shell/moduleopener.h"

#include <QMetaObject>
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
    return latitude != 0 && longitude != 0 && qAbs(latitude) <= latitudeLimit &&
           qAbs(longitude) <= longitudeLimit;
}

/// Calls the map's slot when it offers one of that signature: until the program puts the map
/// in, the Overview tab holds a plain widget.
template<typename... Arguments>
bool callMap(QObject *map, const char *slot, Qt::ConnectionType type, Arguments... arguments)
{
    if (!map)
        return false;
    const QList<QByteArray> names{QByteArray(arguments.name())...};
    const QByteArray signature =
        QMetaObject::normalizedSignature(QByteArray(slot) + '(' + names.join(',') + ')');
    if (!namedcall::offers(map, signature.constData()))
        return false;
    return namedcall::invoke(map, slot, type, arguments...);
}
} // namespace

void MainWindow::setOverviewMap(QWidget *map)
{
    if (!map || map == m_overviewMap)
        return;
    QMdiSubWindow *subWindow = m_opener->findSubWindowByTitle(tr("Overview"));
    QWidget *previous = m_overviewMap;
    if (subWindow && subWindow->widget() == previous)
        subWindow->setWidget(nullptr);
    delete previous;
    m_overviewMap = map;
    m_overviewMap->setObjectName(QStringLiteral("overviewMap"));
    if (subWindow) {
        subWindow->setWidget(map);
        map->showMaximized();
    } else {
        map->setParent(this);
        map->hide();
    }
    callMap(m_overviewMap, "setStationIconStyle", Qt::DirectConnection,
            Q_ARG(int, m_settings->statusIconStyle));
}

void MainWindow::releaseOverviewMapMemory()
{
    // Its tiles and drawn cells are tens of megabytes; shown again, it draws them anew.
    callMap(m_overviewMap, "releaseMapMemory", Qt::DirectConnection);
}

bool MainWindow::currentMapCoords(double *latitude, double *longitude, int *zoomLevel) const
{
    if (!m_overviewMap || !latitude || !longitude || !zoomLevel)
        return false;
    qreal lat = 0;
    qreal lon = 0;
    int zoom = 0;
    bool known = false;
    if (!namedcall::offers(m_overviewMap, "currentMapCoords(qreal&,qreal&,int&)") ||
        !namedcall::invokeReturning(m_overviewMap, "currentMapCoords", Q_RETURN_ARG(bool, known),
                                    Q_ARG(qreal &, lat), Q_ARG(qreal &, lon), Q_ARG(int &, zoom)) ||
        !known)
        return false;
    *latitude = lat;
    *longitude = lon;
    *zoomLevel = zoom;
    return true;
}

void MainWindow::moveMapCoords(qreal x, qreal y, quint16 zoom)
{
    if (!m_overviewMap)
        return;
    qreal level = zoom;
    if (zoom == keepZoomLevel) {
        int slider = 0;
        namedcall::invokeReturning(m_overviewMap, "zoomSliderValue", Q_RETURN_ARG(int, slider));
        level = slider;
    }
    callMap(m_overviewMap, "moveMapCoords", Qt::DirectConnection, Q_ARG(qreal, x), Q_ARG(qreal, y),
            Q_ARG(qreal, level));
}

void MainWindow::ensureMapVisible(qreal leftLat, qreal topLon, qreal rightLat, qreal bottomLon)
{
    callMap(m_overviewMap, "fitInViewport", Qt::DirectConnection, Q_ARG(qreal, leftLat),
            Q_ARG(qreal, topLon), Q_ARG(qreal, rightLat), Q_ARG(qreal, bottomLon));
}

void MainWindow::pinPointStation(qint16 lokRef)
{
    callMap(m_overviewMap, "pinPointStation", Qt::DirectConnection, Q_ARG(qint16, lokRef));
}

void MainWindow::fitMapAroundStations()
{
    const UserRecord &user = m_dataStore->user();
    if (!m_overviewMap || user.latitude() != 0 || user.longitude() != 0)
        return;
    StationBounds bounds;
    for (const StationEntry &station : m_dataStore->stations()) {
        if (validCoordinate(station.latitude(), station.longitude()))
            bounds.add(station.latitude(), station.longitude());
    }
    if (bounds.isEmpty() || !validCoordinate(bounds.north(), bounds.west()) ||
        !validCoordinate(bounds.south(), bounds.east()))
        return;
    callMap(m_overviewMap, "fitInViewport", Qt::DirectConnection, Q_ARG(qreal, bounds.south()),
            Q_ARG(qreal, bounds.west()), Q_ARG(qreal, bounds.north()), Q_ARG(qreal, bounds.east()));
    qreal level = 0;
    namedcall::invokeReturning(m_overviewMap, "zoomLevel", Q_RETURN_ARG(qreal, level));
    callMap(m_overviewMap, "mapZoomLevelChanged", Qt::DirectConnection, Q_ARG(qreal, level));
}

void MainWindow::applyMapSettings()
{
    callMap(m_overviewMap, "setDefaultMapCoords", Qt::QueuedConnection,
            Q_ARG(qreal, qreal(m_settings->mapDefaultLatitude.toFloat())),
            Q_ARG(qreal, qreal(m_settings->mapDefaultLongitude.toFloat())),
            Q_ARG(qreal, qreal(m_settings->mapDefaultZoomLevel)));
    callMap(m_overviewMap, "setStationIconStyle", Qt::QueuedConnection,
            Q_ARG(int, m_settings->statusIconStyle));
}

void MainWindow::showMapSession()
{
    if (!m_overviewMap)
        return;
    const UserRecord &user = m_dataStore->user();
    callMap(m_overviewMap, "setServerLink", Qt::DirectConnection, Q_ARG(QObject *, m_client.get()));
    // Privilege 8 at no level disables navigation.
    callMap(m_overviewMap, "enableNavigation", Qt::DirectConnection,
            Q_ARG(bool, !m_dataStore->hasPrivilege(Privilege::OverviewMap, Access::None)));
    if (user.latitude() != 0.0 && user.longitude() != 0.0)
        callMap(m_overviewMap, "moveMapCoords", Qt::QueuedConnection, Q_ARG(qreal, user.latitude()),
                Q_ARG(qreal, user.longitude()), Q_ARG(qreal, qreal(user.zoomLevel())));
    if (m_settings->mapType.compare(QLatin1String("wms"), Qt::CaseInsensitive) == 0)
        callMap(m_overviewMap, "setMapProvider", Qt::DirectConnection,
                Q_ARG(QString, QStringLiteral("wms")));
}

void MainWindow::clearMapSession()
{
    callMap(m_overviewMap, "setServerLink", Qt::DirectConnection, Q_ARG(QObject *, nullptr));
    callMap(m_overviewMap, "clearMap", Qt::DirectConnection);
}

void MainWindow::handLinkToMap(TcpClient *link)
{
    callMap(m_overviewMap, "setServerLink", Qt::DirectConnection, Q_ARG(QObject *, link));
}

// Copyright (c) Vistrel developers
#pragma once
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

/// The map in the Overview tab as the main window sees it: the link and the provider it draws
/// with, the view it shows (degrees, zoom levels), the station layer and its memory. The station
/// maps implement it; the main window finds it with qobject_cast, and a plain widget in the tab
/// is asked nothing.
class OverviewMapHandle
{
public:
    virtual ~OverviewMapHandle() = default;

    /// Runs `call` on the map's handle after the event in hand, unless the map is gone by then.
    template<typename Call>
    static void post(QObject *map, Call call);

    /// With a link the map registers anew and asks through it; null leaves it without one.
    virtual void setServerLink(QObject *tcpClient) = 0;
    /// Takes every station object off the map (log-off).
    virtual void clearMap() = 0;
    /// Switches to the map service of that provider name ("nokia", "wms" ...).
    virtual void setMapProvider(const QString &providerName) = 0;
    /// Asks the server for the station layer.
    virtual void buildStationLayer() = 0;
    /// The window closed: the map gives back its tiles and draws them anew when shown.
    virtual void releaseMapMemory() = 0;
    /// True enables panning and zooming.
    virtual void enableNavigation(bool enable) = 0;
    virtual void setStationIconStyle(int style) = 0;

    /// False without a map; else the centre and the zoom level cut to a whole level.
    virtual bool currentMapCoords(qreal &latitude, qreal &longitude, int &zoomLevel) = 0;
    /// The zoom slider's level.
    virtual int zoomSliderValue() const = 0;
    virtual qreal zoomLevel() const = 0;
    /// Shows the zoom level on the slider and the legend.
    virtual void mapZoomLevelChanged(qreal zoomLevel) = 0;
    virtual void moveMapCoords(qreal latitude, qreal longitude, qreal zoomLevel) = 0;
    /// The view the map's home button returns to.
    virtual void setDefaultMapCoords(qreal latitude, qreal longitude, qreal zoomLevel) = 0;
    /// Moves and zooms the map so that the box is in view.
    virtual void fitInViewport(qreal minLatitude, qreal minLongitude, qreal maxLatitude,
                               qreal maxLongitude) = 0;
    /// Centres the map on a station and marks it.
    virtual void pinPointStation(qint16 station) = 0;
};

Q_DECLARE_INTERFACE(OverviewMapHandle, "vistrel.OverviewMapHandle")

template<typename Call>
void OverviewMapHandle::post(QObject *map, Call call)
{
    if (!qobject_cast<OverviewMapHandle *>(map))
        return;
    QMetaObject::invokeMethod(
        map,
        [guard = QPointer<QObject>(map), call] {
            if (auto *handle = qobject_cast<OverviewMapHandle *>(guard.data()))
                call(*handle);
        },
        Qt::QueuedConnection);
}

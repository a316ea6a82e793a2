// Copyright (c) Vistrel developers
#pragma once
#include "host/overviewmaphandle.h"
#include "maps/mapitemowner.h"

#include <QGeoRectangle>
#include <QMap>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

class DBMemory;
class GeoMapObject;
class LegendWidget;
class QTimer;
class TcpClient;
class geoObject;

/// The interface of every station map of the operator display (the Overview, the station
/// position gadget, the analysis player), and the state they share: the server link and the
/// widget reference, the data store, the station objects per data layer, the icon style, the
/// provider name and the default view. It registers with the link, asks for the map
/// information and serves a click on a station; the rest is the concrete window's. Any of them
/// may stand in the Overview tab: the main window drives it as its `OverviewMapHandle`.
class MapWidgetBase : public QWidget, public OverviewMapHandle, public MapItemOwner
{
    Q_OBJECT
    Q_INTERFACES(OverviewMapHandle MapItemOwner)
public:
    /// `tcpClient` and `dbMemory` are not owned and may be null; `parent` is also the main
    /// window that answers the settings and opens pictures (none for the gadget).
    MapWidgetBase(QObject *tcpClient, DBMemory *dbMemory, QString providerName, bool spareFlag,
                  bool legendEnabled, qreal defaultLatitude, qreal defaultLongitude,
                  qreal defaultZoomLevel, QWidget *parent = nullptr);
    ~MapWidgetBase() override;

    /// Both non-zero, latitude within -90..90 and longitude within -180..180.
    static bool isValidCoordinate(qreal latitude, qreal longitude);

    /// With a link: registers anew (dropping the previous reference) and keeps the reference.
    void setServerLink(QObject *tcpClient) override;
    virtual qint16 getWidgetRef() const { return widgetRef; }
    /// Takes every station object off the map (log-off, the gadget's next station).
    void clearMap() override {}
    void setMapProvider(const QString &providerName) override { Q_UNUSED(providerName) }
    virtual void setMapProvider(QString providerName, QMap<QString, QVariant> parameters)
    {
        Q_UNUSED(providerName)
        Q_UNUSED(parameters)
    }
    QString stationToolTip(const QString &lokRef) const override;
    Q_INVOKABLE virtual void showZoomLevel(qreal zoomLevel) { Q_UNUSED(zoomLevel) }
    int zoomSliderValue() const override { return 0; }
    /// False without a map; else the centre and the zoom level cut to a whole level.
    bool currentMapCoords(qreal &latitude, qreal &longitude, int &zoomLevel) override
    {
        Q_UNUSED(latitude)
        Q_UNUSED(longitude)
        Q_UNUSED(zoomLevel)
        return false;
    }
    Q_INVOKABLE virtual void retranslate() {}
    qreal zoomLevel() const override { return 0; }
    virtual void setZoomLevel(qreal zoomLevel) { Q_UNUSED(zoomLevel) }
    virtual void addMapObject(GeoMapObject *object) { Q_UNUSED(object) }

    int iconStyle() const { return stationIconStyle; }
    QString provider() const { return providerName; }
    int pendingFileCount() const { return pendingFiles; }

signals:
    void zoomLevelChanged(qreal zoom);

public slots:
    virtual void fitInViewport(QGeoRectangle bounds, bool preserveViewportCenter) = 0;
    void fitInViewport(QGeoRectangle bounds) { fitInViewport(bounds, false); }
    void fitInViewport(qreal minlat, qreal minlon, qreal maxlat, qreal maxlon) override = 0;
    virtual void addRtu(QString lokRef, qreal latitude, qreal longitude, QString station,
                        QString toolTipText) = 0;
    virtual void processMapInfo(qint16 iCompressie, QByteArray mapInfo) = 0;
    virtual void addToUpdateList(QRectF r) = 0;
    void moveMapCoords(qreal latitude, qreal longitude, qreal zoomlevel) override = 0;
    void setDefaultMapCoords(qreal ctrLat, qreal ctrLon, qreal ctrZoom) override = 0;
    void pinPointStation(qint16 lokRef) override = 0;
    virtual void resetMapView() {}
    virtual void sliderValueChanged(int zoomLevel) { Q_UNUSED(zoomLevel) }
    void mapZoomLevelChanged(qreal zoomLevel) override { Q_UNUSED(zoomLevel) }
    virtual void zoomIn() {}
    virtual void zoomOut() {}
    virtual void scrollLeft() {}
    virtual void scrollRight() {}
    virtual void scrollUp() {}
    virtual void scrollDown() {}
    /// Asks for the map information (119 with "P1RUN", "P2RUN"); nothing without a link.
    void buildStationLayer() override;
    virtual void showNavigationCross(bool bShow) { Q_UNUSED(bShow) }
    /// Opens the station's first picture, or the data page of a data group ("key_id").
    void stationClicked(const QString &lokRef) override;
    void setStationIconStyle(int iNewStyle) override { stationIconStyle = iNewStyle; }
    virtual void streetMap() {}
    virtual void satelliteMapDay() {}
    virtual void terrainMap() {}
    virtual void mapTypeChanged(int mapType) { Q_UNUSED(mapType) }
    virtual geoObject *getStationObjects(QString lokRef)
    {
        Q_UNUSED(lokRef)
        return nullptr;
    }
    /// True enables.
    void enableNavigation(bool bDisable) override { Q_UNUSED(bDisable) }
    virtual void showNavigation(bool bShow) { Q_UNUSED(bShow) }
    virtual void showLegend() {}
    virtual void receiveFile(QString fileName, QByteArray ba)
    {
        Q_UNUSED(fileName)
        Q_UNUSED(ba)
    }
    virtual void removeAnimatedStation() {}
    virtual void showStationInfo(QString s) { Q_UNUSED(s) }
    virtual void blinkObjects() {}
    virtual void switchLayer(int iLayer) { Q_UNUSED(iLayer) }

protected:
    void resizeEvent(QResizeEvent *event) override { Q_UNUSED(event) }
    void showEvent(QShowEvent *event) override { Q_UNUSED(event) }
    void changeEvent(QEvent *event) override { QWidget::changeEvent(event); }
    virtual QStringList referencedFiles(QByteArray picture)
    {
        Q_UNUSED(picture)
        return {};
    }
    /// The link as the request type; null without one.
    TcpClient *link() const;

    QPointer<QWidget> mainWindow;
    QPointer<QObject> tcpClient;
    qint16 widgetRef = 0;
    DBMemory *dbMemory = nullptr;
    QMap<QString, geoObject *> stationObjects; ///< layer 0, status
    QMap<QString, geoObject *> rainObjects;    ///< layer 2, station types
    QMap<QString, geoObject *> dataOkObjects;  ///< layer 1, data ok
    QMap<QString, QString> lumaDataTexts;      ///< "key_id" -> fields separated by "|"
    bool spareFlag = false;
    int stationIconStyle = 0;
    int pendingFiles = 0;
    bool legendEnabled = false;
    LegendWidget *legendWidget = nullptr;
    QString providerName;
    qreal defaultLatitude = 0;
    qreal defaultLongitude = 0;
    qreal defaultZoomLevel = 0;
    QTimer *blinkTimer = nullptr;
};

// Copyright (c) Vistrel developers
#pragma once
#include "maps/mapwidgetbase.h"

#include <QSet>
#include <QStringList>
#include <QVariant>

class GeoMappingManager;
class StationEntry;
class geoDGTof;
class geoMarker;
class geoTof;
class tofGroup;
class GeoServiceProvider;
class LayerWidget;
class MainWindow;
class QComboBox;
class QGraphicsItem;
class QGraphicsScene;
class QGraphicsView;
class QPushButton;
class QRMapWidget;
class QSlider;
class QTableWidget;
class QTableWidgetItem;
struct DisplaySettings;

/// The map window of the operator display: the tiles of a map service with navigation
/// buttons, zoom slider, map type buttons, the WMS layer table and WMTS layer combo, a legend
/// and the data-layer chooser laid over it. The Overview tab holds one; the station position
/// gadget and the analysis player build their own. Settings (proxy, WMS, WMTS) and the user's
/// own WMS layers come from the main window when it is the parent.
class OviMapWidget : public MapWidgetBase
{
    Q_OBJECT
public:
    /// The source name under which the Overview registers its objects with the data store.
    static constexpr char overviewSourceName[] = "Mapwidget";
    static constexpr int wmsRowHeight = 22;
    /// Map types 0..7 select the WMTS layer of that index.
    static constexpr int maximumWmtsLayer = 7;

    OviMapWidget(QObject *tcpClient, DBMemory *dbMemory, QString providerName, bool spareFlag,
                 bool legendEnabled, qreal defaultLatitude, qreal defaultLongitude,
                 qreal defaultZoomLevel, QWidget *parent = nullptr);
    ~OviMapWidget() override;

    using MapWidgetBase::fitInViewport;
    using MapWidgetBase::setMapProvider;

    void setServerLink(QObject *tcpClient) override;
    void clearMap() override;
    void setMapProvider(const QString &providerName) override;
    void setMapProvider(QString providerName, QMap<QString, QVariant> parameters) override;
    QString stationToolTip(const QString &lokRef) const override;
    void showZoomLevel(qreal z) override;
    int zoomSliderValue() const override;
    bool currentMapCoords(qreal &latitude, qreal &longitude, int &zoomLevel) override;
    void retranslate() override;
    qreal zoomLevel() const override;
    void setZoomLevel(qreal zoomLevel) override;
    void addMapObject(GeoMapObject *object) override;

    /// The map item; null while the provider offers no tiles.
    QRMapWidget *mapItem() const { return m_mapItem; }
    LayerWidget *layerWidget() const { return m_layerWidget; }
    LegendWidget *legend() const { return legendWidget; }
    /// The parameters the last provider was built with.
    QMap<QString, QVariant> providerParameters() const { return m_parameters; }
    /// Under which the window registers its objects with the data store.
    QString sourceName() const { return m_sourceName; }

signals:
    /// The station types arrived (from the layer chooser); the station tree listens.
    void stationTypesReceived();

public slots:
    /// The map's window closed: its tiles are not kept while nobody sees them.
    void releaseMapMemory() override;
    void resetMapView() override;
    void sliderValueChanged(int zoomLevel) override;
    void mapZoomLevelChanged(qreal zoomLevel) override;
    void zoomIn() override;
    void zoomOut() override;
    void scrollLeft() override;
    void scrollRight() override;
    void scrollUp() override;
    void scrollDown() override;
    void addRtu(QString lokRef, qreal latitude, qreal longitude, QString station,
                QString toolTipText) override;
    void addToUpdateList(QRectF r) override;
    void processMapInfo(qint16 iCompressie, QByteArray mapInfo) override;
    void moveMapCoords(qreal latitude, qreal longitude, qreal zoomlevel) override;
    void setDefaultMapCoords(qreal ctrLat, qreal ctrLon, qreal ctrZoom) override;
    void fitInViewport(QGeoRectangle bounds, bool preserveViewportCenter) override;
    void fitInViewport(qreal minlat, qreal minlon, qreal maxlat, qreal maxlon) override;
    void showNavigationCross(bool bShow) override;
    void streetMap() override;
    void satelliteMapDay() override;
    void terrainMap() override;
    void mapTypeChanged(int mapType) override;
    geoObject *getStationObjects(QString lokRef) override;
    void enableNavigation(bool bDisable) override;
    void setStationIconStyle(int iNewStyle) override;
    void showNavigation(bool bShow) override;
    void showLegend() override;
    void wmstActiveLayerChanged(int iIndex);
    void wmsLayerItemChanged(QTableWidgetItem *item);
    void showWMSLayers();
    void applyWMSLayers();
    void dataLayers();
    void receiveFile(QString fileName, QByteArray ba) override;
    void loadPicture3();
    void pinPointStation(qint16 lokRef) override;
    void removeAnimatedStation() override;
    void showStationInfo(QString s) override;
    void blinkObjects() override;
    void switchLayer(int iLayer) override;
    void updateVisibleStations(QStringList stations);
    void showDataLayersIfPossible();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    QStringList referencedFiles(QByteArray picture) override;

private:
    void buildControls();
    QPushButton *navigationButton(const char *icon, void (OviMapWidget::*slot)());
    /// The controls each kind of provider shows (street, WMTS combo, WMS button, table).
    void applyProviderVisibility(bool fromSettings);
    void applyProxy();
    /// The main window when the parent is one; null for the gadget and in tests without one.
    MainWindow *host() const;
    const DisplaySettings *settings() const;
    QString userWmsLayers() const;
    /// Takes the provider (the default one when `name` is unknown), forgets the last one's
    /// mapping and layers, and adds the application's proxy to the parameters when one is set.
    void startProvider(const QString &name, QMap<QString, QVariant> &parameters);
    void fillWmtsParameters(QMap<QString, QVariant> &parameters);
    void fillWmsParameters(QMap<QString, QVariant> &parameters);
    void fillWmsTable();
    QTableWidgetItem *wmsItem(const QString &name, int row) const;
    /// Builds the provider and a new map item on it; `keepObjects` moves the station layers.
    void rebuildMapItem(const QMap<QString, QVariant> &parameters, bool keepObjects);
    void setMapTypeButtons(int mapType);
    /// Takes the station objects of every layer off the map and deletes them.
    void deleteStationObjects();

    // The station layer (ovimapwidgetstations.cpp).
    /// Asks for the files not asked for yet in this build, in one batch closed by an end
    /// marker; false when nothing was sent.
    bool requestFiles(const QStringList &files);
    /// The cached TOF picture parsed for the station as one group (null when it holds no
    /// object); its tags go to `tags`, each once.
    tofGroup *pictureGroup(const QString &file, int stationNumber, QStringList *tags);
    /// Registers the object for the tags under the window's source name and adds the tags to
    /// the build's subscription list.
    void registerLayerTags(geoObject *object, const QStringList &tags);
    geoTof *makeMiniPicture(const QString &file, const QString &key, const StationEntry &entry);
    geoMarker *makeMarker(const QString &key, const StationEntry &entry);
    geoDGTof *makeDataGroup(const QString &groupKey, const QString &stationKey,
                            const QStringList &fields);
    /// Files the object under the key, deleting one an earlier build left there.
    void fileObject(QMap<QString, geoObject *> &layer, const QString &key, geoObject *object,
                    bool show);
    void buildStationObjects();
    void buildDataGroups();
    void subscribeLayerTags();
    /// Takes a station object's map object off the map and deletes it.
    void detachMapObject(geoObject *object);

    QGraphicsItem *animatedPicture = nullptr;
    QGraphicsItem *animatedPixmap = nullptr;
    /// The tags of the objects built since the last subscription.
    QStringList m_layerTags;
    /// Files asked for since the last map information (upper case): a picture that refers to
    /// itself, or a file the cache refuses, is never asked for again in that build.
    QSet<QString> m_requestedFiles;
    GeoMappingManager *mappingManager = nullptr;
    QRMapWidget *m_mapItem = nullptr;
    QGraphicsScene *scene = nullptr;
    QGraphicsView *graphicsView = nullptr;
    GeoServiceProvider *serviceProvider = nullptr;
    QSlider *zoomSlider = nullptr;
    QPushButton *streetButton = nullptr;
    QPushButton *terrainButton = nullptr;
    QPushButton *satelliteButton = nullptr;
    QPushButton *upButton = nullptr;
    QPushButton *leftButton = nullptr;
    QPushButton *downButton = nullptr;
    QPushButton *rightButton = nullptr;
    QPushButton *resetButton = nullptr;
    QPushButton *zoomInButton = nullptr;
    QPushButton *zoomOutButton = nullptr;
    QPushButton *legendButton = nullptr;
    QPushButton *wmsLayersButton = nullptr;
    QComboBox *wmstLayerCombo = nullptr;
    QPushButton *dataLayersButton = nullptr;
    LayerWidget *m_layerWidget = nullptr;
    QTableWidget *wmsLayerTable = nullptr;
    bool processingMapInfo = false;
    QStringList wmstLayers;
    QStringList wmsLayers;
    QMap<QString, QVariant> m_parameters;
    QString m_sourceName;
};

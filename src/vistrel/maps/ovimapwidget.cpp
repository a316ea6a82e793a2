// Copyright (c) Vistrel developers
#include "maps/ovimapwidget.h"

#include "data/dbmemory.h"
#include "geomap/geomapobject.h"
#include "geomap/geoserviceprovider.h"
#include "maps/geoobject.h"
#include "maps/layerwidget.h"
#include "maps/legendwidget.h"
#include "maps/logging.h"
#include "maps/mapsresources.h"
#include "maps/qrmapwidget.h"
#include "net/tcpclient.h"
#include "shell/displaysettings.h"
#include "shell/mainwindow.h"

#include <QComboBox>
#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QPushButton>
#include <QResizeEvent>
#include <QSet>
#include <QSlider>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Shows a map in a graphics scene, with the controls for navigation, map type and layers around
// it, and owns the station objects drawn on it. Buttons and slider call slots that pass the action
// on to m_mapItem, which may be null. Settings and proxy come from the main window when there is
// one. Three layer maps may point to the same station object, so objects are deleted together in
// deleteStationObjects and not layer by layer.
constexpr int navigationIconWidth = 16;
constexpr int dataLayersIconWidth = 52;
constexpr int navigationWidth = 20;
/// Duty-group mini pictures show from this level on.
constexpr int dataGroupZoomLevel = 13;
constexpr int lastIconStyle = 2;
// It is never counted down, so a later window does not take over the name of an earlier one: the
// first is "Mapwidget-1", the next "Mapwidget-2".
int s_sourceCounter = 0;

// The size hint is the upper limit for the width and the exact height, so spare room in the row
// goes to the stretch and not to the controls.
void fixedSize(QWidget *widget)
{
    widget->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}
} // namespace

OviMapWidget::OviMapWidget(QObject *tcpClient, DBMemory *dbMemory, QString providerName,
                           bool spareFlag, bool legendEnabled, qreal defaultLatitude,
                           qreal defaultLongitude, qreal defaultZoomLevel, QWidget *parent)
    : MapWidgetBase(tcpClient, dbMemory, std::move(providerName), spareFlag, legendEnabled,
                    defaultLatitude, defaultLongitude, defaultZoomLevel, parent)
    // The gadget and the analysis player register under names of their own, so that clearing
    // them never drops the Overview's registrations.
    , m_sourceName(spareFlag ? QStringLiteral("Mapwidget-%1").arg(++s_sourceCounter)
                             : QLatin1String(overviewSourceName))
{
    // The icons must be registered before buildControls loads them by their resource paths.
    mapsresources::init();
    hide();
    scene = new QGraphicsScene(this);
    graphicsView = new QGraphicsView(scene, this);
    graphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    graphicsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    graphicsView->setFrameShape(QFrame::NoFrame);
    graphicsView->setInteractive(true);
    graphicsView->setVisible(true);

    // The proxy is in place before setMapProvider sets up the provider.
    applyProxy();
    buildControls();
    applyProviderVisibility(true);
    retranslate();
    // The qualified name reads the member. The parameter of the same name has been moved from in
    // the initializer list.
    setMapProvider(MapWidgetBase::providerName);
    processingMapInfo = false;
    buildStationLayer();
    show();
}

OviMapWidget::~OviMapWidget()
{
    // Station objects go while the map item still exists, because deleteStationObjects also takes
    // them off the map.
    removeAnimatedStation();
    deleteStationObjects();
    if (dbMemory)
        dbMemory->removeItemFromUpdateList(m_sourceName);
    // The map item goes before its provider, which owns the tiles it draws.
    delete m_mapItem;
    delete serviceProvider;
}

MainWindow *OviMapWidget::host() const
{
    // Null for a map without a parent, such as the gadget's, and once the main window is
    // destroyed; callers need a fallback for it.
    return qobject_cast<MainWindow *>(mainWindow.data());
}

const DisplaySettings *OviMapWidget::settings() const
{
    MainWindow *window = host();
    return window ? &window->settings() : nullptr;
}

QString OviMapWidget::userWmsLayers() const
{
    MainWindow *window = host();
    return window ? window->dataStore().user().wmsLayers() : QString();
}

// Without a main window there are no settings to read, so the system's proxy configuration is
// used. That switch holds for the whole application, not just for this map.
void OviMapWidget::applyProxy()
{
    const DisplaySettings *values = settings();
    if (values)
        values->applyMapProxy();
    else
        QNetworkProxyFactory::setUseSystemConfiguration(true);
}

// The button is a child of this widget, so Qt deletes it with the window. Scaling by width keeps
// the proportions of the icon.
QPushButton *OviMapWidget::navigationButton(const char *icon, void (OviMapWidget::*slot)())
{
    auto *button = new QPushButton(this);
    button->setIcon(
        QPixmap(QLatin1String(icon)).scaledToWidth(navigationIconWidth, Qt::FastTransformation));
    button->setMaximumWidth(navigationWidth);
    fixedSize(button);
    connect(button, &QPushButton::clicked, this, slot);
    return button;
}

void OviMapWidget::buildControls()
{
    auto *grid = new QGridLayout;
    upButton = navigationButton(":/nav_up", &OviMapWidget::scrollUp);
    leftButton = navigationButton(":/nav_left", &OviMapWidget::scrollLeft);
    resetButton = navigationButton(":/nav_plain", &OviMapWidget::resetMapView);
    rightButton = navigationButton(":/nav_right", &OviMapWidget::scrollRight);
    downButton = navigationButton(":/nav_down", &OviMapWidget::scrollDown);
    zoomInButton = navigationButton(":/nav_plus", &OviMapWidget::zoomIn);
    zoomOutButton = navigationButton(":/nav_min", &OviMapWidget::zoomOut);
    zoomSlider = new QSlider(Qt::Vertical, this);
    zoomSlider->setTickInterval(1);
    zoomSlider->setTickPosition(QSlider::TicksBothSides);
    zoomSlider->setMaximumWidth(navigationWidth);
    // Slider and map drive each other: mapZoomLevelChanged sets the slider, which calls back here.
    // QSlider emits valueChanged only when the value really changes, which ends the round.
    connect(zoomSlider, &QSlider::valueChanged, this, &OviMapWidget::sliderValueChanged);
    // Rows 0 to 2 hold the cross, with reset in its centre. The zoom controls follow below in
    // column 1, and the legend panel stands in column 3 across rows 1 to 6.
    grid->addWidget(upButton, 0, 1, Qt::AlignHCenter);
    grid->addWidget(leftButton, 1, 0, Qt::AlignHCenter);
    grid->addWidget(resetButton, 1, 1, Qt::AlignHCenter);
    grid->addWidget(rightButton, 1, 2, Qt::AlignHCenter);
    grid->addWidget(downButton, 2, 1, Qt::AlignHCenter);
    grid->addWidget(zoomInButton, 3, 1, Qt::AlignHCenter);
    grid->addWidget(zoomSlider, 4, 1, Qt::AlignHCenter);
    grid->addWidget(zoomOutButton, 5, 1, Qt::AlignHCenter);
    // With the legend disabled legendWidget stays null, so later uses have to test it.
    if (legendEnabled) {
        legendButton = navigationButton(":/eventitem", &OviMapWidget::showLegend);
        grid->addWidget(legendButton, 6, 1, Qt::AlignHCenter);
        legendWidget = new LegendWidget(this, tcpClient, dbMemory);
        legendWidget->hide();
        grid->addWidget(legendWidget, 1, 3, 6, 1, Qt::AlignVCenter);
    }
    // Row 7 is empty and takes the spare height, which keeps the controls together at the top.
    grid->setRowStretch(7, 1);

    const auto typeButton = [this](void (OviMapWidget::*slot)()) {
        auto *button = new QPushButton(this);
        fixedSize(button);
        connect(button, &QPushButton::clicked, this, slot);
        return button;
    };
    streetButton = typeButton(&OviMapWidget::streetMap);
    satelliteButton = typeButton(&OviMapWidget::satelliteMapDay);
    terrainButton = typeButton(&OviMapWidget::terrainMap);

    dataLayersButton = new QPushButton(this);
    dataLayersButton->setIcon(QPixmap(QStringLiteral(":/layers"))
                                  .scaledToWidth(dataLayersIconWidth, Qt::FastTransformation));
    dataLayersButton->setIconSize(QSize(dataLayersIconWidth, dataLayersIconWidth));
    fixedSize(dataLayersButton);
    // Stays hidden until showDataLayersIfPossible finds a provider that suits it.
    dataLayersButton->hide();
    connect(dataLayersButton, &QPushButton::clicked, this, &OviMapWidget::dataLayers);
    m_layerWidget = new LayerWidget(this, tcpClient, dbMemory);
    m_layerWidget->hide();
    // The chooser's signal is passed on as the map's own, so listeners such as the station tree
    // need to know only the map.
    connect(m_layerWidget, &LayerWidget::stationTypesReceived, this,
            &OviMapWidget::stationTypesReceived);
    // Queued: the map rebuilds its layers after the chooser's button has finished its click.
    connect(m_layerWidget, &LayerWidget::layerChosen, this, &OviMapWidget::switchLayer,
            Qt::QueuedConnection);
    connect(m_layerWidget, &LayerWidget::stationsChosen, this,
            &OviMapWidget::updateVisibleStations, Qt::QueuedConnection);
    auto *layerBox = new QVBoxLayout;
    layerBox->addWidget(dataLayersButton);
    layerBox->addWidget(m_layerWidget);
    layerBox->addStretch();

    wmstLayerCombo = new QComboBox(this);
    fixedSize(wmstLayerCombo);
    connect(wmstLayerCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &OviMapWidget::wmstActiveLayerChanged);
    wmsLayersButton = typeButton(&OviMapWidget::showWMSLayers);
    wmsLayerTable = new QTableWidget(0, 1, this);
    wmsLayerTable->setAlternatingRowColors(true);
    wmsLayerTable->setSortingEnabled(false);
    wmsLayerTable->horizontalHeader()->hide();
    wmsLayerTable->horizontalHeader()->setStretchLastSection(true);
    fixedSize(wmsLayerTable);
    wmsLayerTable->hide();
    // itemChanged is also emitted when code fills or changes the table, not only when the user
    // does.
    connect(wmsLayerTable, &QTableWidget::itemChanged, this, &OviMapWidget::wmsLayerItemChanged);

    auto *row = new QHBoxLayout;
    row->addLayout(grid);
    row->addStretch();
    for (QWidget *widget :
         {static_cast<QWidget *>(streetButton), static_cast<QWidget *>(satelliteButton),
          static_cast<QWidget *>(terrainButton)})
        row->addWidget(widget, 0, Qt::AlignTop);
    row->addLayout(layerBox);
    row->addWidget(wmstLayerCombo, 0, Qt::AlignTop);
    row->addWidget(wmsLayersButton, 0, Qt::AlignTop);
    row->addWidget(wmsLayerTable, 0, Qt::AlignTop);
    setLayout(row);
}

// Runs during construction and again at each language change, so a translatable text for a control
// belongs here and not in buildControls.
void OviMapWidget::retranslate()
{
    if (resetButton)
        resetButton->setToolTip(tr("Reset"));
    if (legendButton)
        legendButton->setToolTip(tr("Legend"));
    if (streetButton)
        streetButton->setText(tr("Street"));
    if (satelliteButton)
        satelliteButton->setText(tr("Satellite"));
    if (terrainButton)
        terrainButton->setText(tr("Terrain"));
    if (wmsLayersButton)
        wmsLayersButton->setText(tr("Layers"));
}

void OviMapWidget::setServerLink(QObject *newLink)
{
    MapWidgetBase::setServerLink(newLink);
    m_layerWidget->setServerLink(newLink);
    // The legend registers under a reference of its own, so the base class's change of link does
    // not cover it.
    if (legendWidget)
        legendWidget->setServerLink(newLink);
    // A new link does not bring the button back; that is left to showDataLayersIfPossible.
    if (!newLink)
        dataLayersButton->hide();
}

void OviMapWidget::showZoomLevel(qreal z)
{
    mapZoomLevelChanged(z);
}

int OviMapWidget::zoomSliderValue() const
{
    return zoomSlider ? zoomSlider->value() : 0;
}

bool OviMapWidget::currentMapCoords(qreal &latitude, qreal &longitude, int &zoom)
{
    // The caller's variables stay untouched when there is no map.
    if (!m_mapItem)
        return false;
    const QGeoCoordinate centre = m_mapItem->center();
    latitude = centre.latitude();
    longitude = centre.longitude();
    // The cast cuts the level: 8.7 gives 8, while the slider would show 9.
    zoom = int(m_mapItem->zoomLevel());
    return true;
}

qreal OviMapWidget::zoomLevel() const
{
    return m_mapItem ? m_mapItem->zoomLevel() : 0;
}

void OviMapWidget::setZoomLevel(qreal level)
{
    if (m_mapItem)
        m_mapItem->setZoomLevel(level);
}

void OviMapWidget::addMapObject(GeoMapObject *object)
{
    if (m_mapItem)
        m_mapItem->addMapObject(object);
}

void OviMapWidget::fitInViewport(qreal minlat, qreal minlon, qreal maxlat, qreal maxlon)
{
    if (!m_mapItem)
        return;
    // The box takes its north-west and south-east corners, hence the highest latitude with the
    // lowest longitude.
    const QGeoCoordinate topLeft(maxlat, minlon);
    const QGeoCoordinate bottomRight(minlat, maxlon);
    // A latitude outside -90..90 or a longitude outside -180..180 makes the corner invalid, and
    // the view stays as it is.
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    const QGeoRectangle box(topLeft, bottomRight);
    // Swapped latitudes put the top below the bottom, which makes the box invalid and leaves the
    // view alone.
    if (box.isValid())
        m_mapItem->fitInViewport(box, false);
}

void OviMapWidget::fitInViewport(QGeoRectangle bounds, bool preserveViewportCenter)
{
    if (m_mapItem)
        m_mapItem->fitInViewport(bounds, preserveViewportCenter);
}

void OviMapWidget::moveMapCoords(qreal latitude, qreal longitude, qreal zoomlevel)
{
    if (!m_mapItem)
        return;
    m_mapItem->setCenter(QGeoCoordinate(latitude, longitude));
    m_mapItem->setZoomLevel(zoomlevel);
}

// Only stores the values; the view moves there at the next resetMapView, which clearMap calls as
// well.
void OviMapWidget::setDefaultMapCoords(qreal ctrLat, qreal ctrLon, qreal ctrZoom)
{
    defaultLatitude = ctrLat;
    defaultLongitude = ctrLon;
    defaultZoomLevel = ctrZoom;
}

void OviMapWidget::releaseMapMemory()
{
    if (m_mapItem)
        m_mapItem->releaseMemory();
}

void OviMapWidget::resetMapView()
{
    moveMapCoords(defaultLatitude, defaultLongitude, defaultZoomLevel);
}

void OviMapWidget::sliderValueChanged(int level)
{
    if (m_mapItem)
        m_mapItem->setZoomLevel(level);
    // Only data-group pictures depend on the level: 12 hides them, 13 shows them. Objects without
    // a map object have nothing to switch.
    for (geoObject *object : qAsConst(stationObjects)) {
        if (object->mapKind() != geoObject::DataGroupMapKind || !object->mapObject())
            continue;
        object->mapObject()->setVisible(level >= dataGroupZoomLevel);
    }
}

void OviMapWidget::mapZoomLevelChanged(qreal level)
{
    // Rounds to the nearest level: 8.4 gives 8 and 8.5 gives 9. When that changes the slider,
    // sliderValueChanged runs and the data-group pictures follow.
    if (zoomSlider)
        zoomSlider->setValue(int(std::floor(level + 0.5)));
}

void OviMapWidget::zoomIn()
{
    if (m_mapItem)
        m_mapItem->zoomStep(true);
}

void OviMapWidget::zoomOut()
{
    if (m_mapItem)
        m_mapItem->zoomStep(false);
}

void OviMapWidget::scrollLeft()
{
    // The first argument counts horizontal steps and the second vertical ones; left and up are
    // negative.
    if (m_mapItem)
        m_mapItem->panSteps(-1, 0);
}

void OviMapWidget::scrollRight()
{
    if (m_mapItem)
        m_mapItem->panSteps(1, 0);
}

void OviMapWidget::scrollUp()
{
    if (m_mapItem)
        m_mapItem->panSteps(0, -1);
}

void OviMapWidget::scrollDown()
{
    if (m_mapItem)
        m_mapItem->panSteps(0, 1);
}

// Covers the cross and the zoom controls only; the map type and legend buttons are switched by
// showNavigation.
void OviMapWidget::showNavigationCross(bool bShow)
{
    zoomSlider->setVisible(bShow);
    for (QPushButton *button :
         {upButton, leftButton, resetButton, rightButton, downButton, zoomInButton, zoomOutButton})
        button->setVisible(bShow);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
}

void OviMapWidget::setStationIconStyle(int iNewStyle)
{
    // A style outside 0..2 is ignored and the previous one stays in force.
    if (iNewStyle >= 0 && iNewStyle <= lastIconStyle)
        stationIconStyle = iNewStyle;
}

// The button of the current type is disabled, so it also shows which type is active. A type that
// is none of the three leaves them all enabled.
void OviMapWidget::setMapTypeButtons(int mapType)
{
    streetButton->setEnabled(mapType != GeoMap::StreetMap);
    satelliteButton->setEnabled(mapType != GeoMap::SatelliteMapDay);
    terrainButton->setEnabled(mapType != GeoMap::TerrainMap);
}

void OviMapWidget::streetMap()
{
    if (!m_mapItem)
        return;
    m_mapItem->setMapType(GeoMap::StreetMap);
    setMapTypeButtons(GeoMap::StreetMap);
}

void OviMapWidget::satelliteMapDay()
{
    if (!m_mapItem)
        return;
    m_mapItem->setMapType(GeoMap::SatelliteMapDay);
    setMapTypeButtons(GeoMap::SatelliteMapDay);
}

void OviMapWidget::terrainMap()
{
    if (!m_mapItem)
        return;
    m_mapItem->setMapType(GeoMap::TerrainMap);
    setMapTypeButtons(GeoMap::TerrainMap);
}

// Only updates the buttons and does not set the type on the map again, so a change reported by the
// map does not go back to it.
void OviMapWidget::mapTypeChanged(int mapType)
{
    setMapTypeButtons(mapType);
}

void OviMapWidget::enableNavigation(bool enable)
{
    const int type = m_mapItem ? int(m_mapItem->mapType()) : -1;
    // Enabling leaves the button of the type shown disabled.
    if (!enable || type != GeoMap::StreetMap)
        streetButton->setEnabled(enable);
    if (!enable || type != GeoMap::SatelliteMapDay)
        satelliteButton->setEnabled(enable);
    if (!enable || type != GeoMap::TerrainMap)
        terrainButton->setEnabled(enable);
    QList<QWidget *> controls{zoomSlider,     upButton,      leftButton,     resetButton,
                              rightButton,    downButton,    zoomInButton,   zoomOutButton,
                              wmstLayerCombo, wmsLayerTable, wmsLayersButton};
    if (legendButton)
        controls.append(legendButton);
    for (QWidget *control : qAsConst(controls))
        control->setEnabled(enable);
    // Disabling closes the open panels; enabling does not open them again.
    if (!enable) {
        m_layerWidget->hide();
        if (legendWidget)
            legendWidget->hide();
    }
    if (m_mapItem)
        m_mapItem->enableNavigation(enable);
}

void OviMapWidget::showNavigation(bool bShow)
{
    const QList<QWidget *> controls{streetButton,   satelliteButton, terrainButton, zoomSlider,
                                    upButton,       leftButton,      resetButton,   rightButton,
                                    downButton,     zoomInButton,    zoomOutButton, wmstLayerCombo,
                                    wmsLayersButton};
    for (QWidget *control : controls)
        control->setVisible(bShow);
    // Closed whichever way navigation is switched, so showing the controls never brings up an open
    // table.
    wmsLayerTable->hide();
    // A request to show the controls must not reveal the button when the legend is disabled.
    if (legendButton)
        legendButton->setVisible(bShow && legendEnabled);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
}

void OviMapWidget::showLegend()
{
    if (!legendWidget)
        return;
    // The button works as a toggle. Hiding comes before the test of legendEnabled, so a visible
    // panel can be closed in either case.
    if (legendWidget->isVisible()) {
        legendWidget->hide();
        return;
    }
    if (!legendEnabled)
        return;
    // Asked for at each opening. The answer arrives later, so the panel first shows the legend it
    // already had.
    legendWidget->requestLegend();
    legendWidget->show();
}

void OviMapWidget::dataLayers()
{
    m_layerWidget->setVisible(!m_layerWidget->isVisible());
}

// Only ever shows the button; clearMap and a lost link hide it.
void OviMapWidget::showDataLayersIfPossible()
{
    if (MapWidgetBase::providerName.contains(QLatin1String("nokia")) ||
        MapWidgetBase::providerName.contains(QLatin1String("openstreetmap"), Qt::CaseInsensitive))
        dataLayersButton->show();
}

void OviMapWidget::deleteStationObjects()
{
    // One object may stand in several layers; each is deleted once, with its map object.
    QSet<geoObject *> objects;
    for (const auto *layer : {&stationObjects, &rainObjects, &dataOkObjects}) {
        for (geoObject *object : *layer)
            objects.insert(object);
    }
    // A set, because the map item may list the same map objects that the station objects hold, and
    // deleting one twice would be undefined behaviour.
    QSet<GeoMapObject *> mapObjects;
    for (geoObject *object : qAsConst(objects)) {
        if (GeoMapObject *mapObject = object->mapObject())
            mapObjects.insert(mapObject);
        // Detached first, so that no station object points to a deleted map object when it is
        // destroyed itself.
        object->setMapObject(nullptr);
    }
    // Also catches map objects without a station object, such as those from addMapObject. The list
    // is read before clearMapObjects, and the objects leave the map before they are deleted.
    if (m_mapItem) {
        const auto shown = m_mapItem->mapObjects();
        for (GeoMapObject *mapObject : shown)
            mapObjects.insert(mapObject);
        m_mapItem->clearMapObjects();
    }
    qDeleteAll(mapObjects);
    qDeleteAll(objects);
    // Until here the three maps still hold pointers to deleted objects, so nothing may look up a
    // station in between.
    stationObjects.clear();
    rainObjects.clear();
    dataOkObjects.clear();
}

// Empties the window for a log-off or another station, yet keeps the map itself. The view goes
// back to the default position, so a caller that wants to keep its view must save it first, as
// MapGadget does.
void OviMapWidget::clearMap()
{
    removeAnimatedStation();
    deleteStationObjects();
    lumaDataTexts.clear();
    m_layerTags.clear();
    pendingFiles = 0;
    m_layerWidget->setActiveLayer(0);
    dataLayersButton->hide();
    // Removes only what is registered under this window's source name; windows with another name
    // keep theirs.
    if (dbMemory)
        dbMemory->removeItemFromUpdateList(m_sourceName);
    resetMapView();
    const QString &name = MapWidgetBase::providerName;
    // "wmst" contains "wms", so it must be tested first or the second branch would take it.
    if (name.contains(QLatin1String("wmst"), Qt::CaseInsensitive)) {
        if (wmstLayerCombo->count() > 0)
            wmstLayerCombo->setCurrentIndex(0);
    } else if (name.contains(QLatin1String("wms"), Qt::CaseInsensitive)) {
        setMapProvider(QStringLiteral("wms"));
    } else {
        // Other providers return to the street map, which also sets the map type buttons.
        streetMap();
    }
    if (legendWidget)
        legendWidget->hide();
    m_layerWidget->hide();
    wmsLayerTable->hide();
}

void OviMapWidget::resizeEvent(QResizeEvent *event)
{
    const QSize size = event->size();
    // The view is not part of the layout, which arranges only the controls. View, scene and map
    // item therefore get the new size here, and all three must agree for the map to fill the
    // window.
    graphicsView->resize(size);
    scene->setSceneRect(0, 0, size.width(), size.height());
    if (m_mapItem)
        m_mapItem->resize(size.width(), size.height());
}

void OviMapWidget::showEvent(QShowEvent *event)
{
    MapWidgetBase::showEvent(event);
    if (m_mapItem) {
        // The map gets its own centre and zoom level again, so showing the window does not move it
        // to another place.
        const QGeoCoordinate centre = m_mapItem->center();
        moveMapCoords(centre.latitude(), centre.longitude(), m_mapItem->zoomLevel());
    }
}

void OviMapWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

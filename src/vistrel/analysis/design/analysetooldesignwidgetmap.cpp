// Copyright (c) Vistrel developers
// The designer's map: the service providers with their parameters from the settings, the WMS
// and WMTS layer choices, the navigation panel and the map following the view.
#include "analysis/design/analysetooldesignwidget.h"

#include "ui_analysetooldesign.h"

#include "analysis/analysisfile.h"
#include "analysis/design/analysemapservices.h"
#include "analysis/design/analysescene.h"
#include "analysis/design/dummyview.h"
#include "data/dbmemory.h"
#include "geomap/geomappingmanager.h"
#include "geomap/geoserviceprovider.h"
#include "maps/qrmapwidget.h"
#include "shell/displaysettings.h"
#include "shell/mainwindow.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QResizeEvent>
#include <QSlider>

#include <cmath>

namespace {
// Separates entries in the layer settings. Inside one entry an ampersand joins several layers,
// which withCommas turns into the list a request takes.
const QLatin1Char layerSeparator('|');
const QLatin1String nokiaProvider("nokia");
const QLatin1String wmsProvider("wms");
constexpr int wmsRowHeight = 22;
constexpr int navigationIconWidth = 16;
constexpr int navigationButtonWidth = 20;
// The last layer number accepted as a map type, itself included: 0 to 7 pass, 8 leaves the map's
// type as it was.
constexpr int highestLayerType = 7;

// A tiled name also satisfies namesWms, since "wmst" contains "wms". Where both are tested this
// one has to come first, or a tiled provider would get the plain WMS parameters.
bool namesTiledWms(const QString &name)
{
    return name.contains(QLatin1String("wmst"), Qt::CaseInsensitive);
}

bool namesWms(const QString &name)
{
    return name.contains(QLatin1String("wms"), Qt::CaseInsensitive);
}

// Takes its text by value because QString::replace changes the string in place; the caller's
// setting stays untouched. "roads&rail" becomes "roads,rail".
QString withCommas(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1Char(','));
}
} // namespace

// Fills the provider and map type choices and prepares the layer table. m_providerNames maps a
// provider's key to the text shown for it; providerKey later goes the other way, from the shown
// text to the key.
void AnalyseToolDesignWidget::fillMapChoices()
{
    // The texts are only marked for translation here and go through tr() on use, so the static
    // table holds no text of one language.
    static const QMap<QString, const char *> knownNames = {
        {QStringLiteral("nokia"), QT_TR_NOOP("Ovi Map")},
        {QStringLiteral("openstreetmap"), QT_TR_NOOP("Open Street Map")},
        {QStringLiteral("wmstiled"), QT_TR_NOOP("WMS Tiled Map")},
        {QStringLiteral("wms"), QT_TR_NOOP("WMS Map")},
    };
    for (const QString &key : AnalyseMapServices::instance().availableServiceProviders()) {
        // The lookup ignores case but the key is stored as the service gave it, because
        // knownProvider compares exactly. A provider missing from the table appears under its own
        // key.
        const char *known = knownNames.value(key.toLower(), nullptr);
        m_providerNames.insert(key, known ? tr(known) : key);
    }
    // A QMap runs in key order, so the entries are sorted by key and not by the text shown.
    for (const QString &text : qAsConst(m_providerNames))
        m_ui->cbProvider->addItem(text);
    const int nokiaEntry = m_ui->cbProvider->findText(m_providerNames.value(nokiaProvider));
    if (nokiaEntry >= 0)
        m_ui->cbProvider->setCurrentIndex(nokiaEntry);
    // Connected after the entries and the first choice are in place, so filling the box does not
    // set off providerChanged.
    connect(m_ui->cbProvider, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &AnalyseToolDesignWidget::providerChanged);

    m_ui->cbMapType->addItem(tr("Street"), int(GeoMap::StreetMap));
    m_ui->cbMapType->addItem(tr("Satellite"), int(GeoMap::SatelliteMapDay));
    m_ui->cbMapType->addItem(tr("Terrain"), int(GeoMap::TerrainMap));
    connect(m_ui->cbMapType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &AnalyseToolDesignWidget::mapTypeChanged);

    QTableWidget *table = m_ui->twWMSLayers;
    table->setColumnCount(1);
    table->horizontalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setAlternatingRowColors(true);
    connect(table, &QTableWidget::itemChanged, this,
            &AnalyseToolDesignWidget::wmsLayerItemChanged);
}

// Loads the layer lists and the default position from the settings, then creates the first map.
// Without a shell the lists stay empty, but a map is still attempted.
void AnalyseToolDesignWidget::setUpMap()
{
    m_providerName = nokiaProvider;
    if (m_shell) {
        const DisplaySettings &settings = m_shell->settings();
        QTableWidget *table = m_ui->twWMSLayers;
        {
            // Inserting rows would otherwise reach wmsLayerItemChanged, which reorders the table
            // while it is being filled.
            const QSignalBlocker blocker(table);
            int index = 0;
            for (const QString &layer : settings.wmsLayers.split(layerSeparator)) {
                if (layer.isEmpty())
                    continue;
                const int row = table->rowCount();
                table->insertRow(row);
                auto *item = new QTableWidgetItem(QIcon(QStringLiteral(":/kaart")), layer);
                item->setData(Qt::UserRole, index++);
                // The item is not editable: its text is the layer name that goes into the request
                // and is compared with the names in a loaded analysis.
                item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
                item->setCheckState(Qt::Unchecked);
                table->setItem(row, 0, item);
                table->setRowHeight(row, wmsRowHeight);
            }
        }
        // The blocker is gone here, so a check can run wmsLayerItemChanged and move the row up.
        // With layers A, B, C and a user list of "C|A" the table ends as C, A, B, the checked ones
        // in the user's order.
        if (m_dataStore && m_dataStore->userLevel() > 0) {
            for (const QString &layer : m_dataStore->user().wmsLayers().split(layerSeparator)) {
                const QList<QTableWidgetItem *> found = table->findItems(layer, Qt::MatchExactly);
                if (!layer.isEmpty() && !found.isEmpty())
                    found.first()->setCheckState(Qt::Checked);
            }
        }
        {
            const QSignalBlocker blocker(m_ui->cbWMSTLayers);
            m_ui->cbWMSTLayers->clear();
            int index = 0;
            // The number stored with an entry is used as the map type by wmstLayerChanged. It
            // counts non-empty layers, so "a||b" gives a 0 and b 1.
            for (const QString &layer : settings.wmstLayers.split(layerSeparator)) {
                if (!layer.isEmpty())
                    m_ui->cbWMSTLayers->addItem(QIcon(QStringLiteral(":/kaart")), layer, index++);
            }
        }
        // The setting as a single-precision number, as analyses always stored it.
        m_defaultLatitude = double(settings.mapDefaultLatitude.toFloat());
        // A text that is no number gives 0, as toFloat does on failure. Together with the latitude
        // and zoom level this is also where resetMapView returns to.
        m_defaultLongitude = double(settings.mapDefaultLongitude.toFloat());
        m_defaultZoomLevel = settings.mapDefaultZoomLevel;
    }
    connect(m_ui->cbWMSTLayers, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &AnalyseToolDesignWidget::wmstLayerChanged);
    showBackgroundControls(nokiaProvider);
    // With no map yet, setMapProvider starts from the maphome position; the defaults from the
    // settings replace it just below, provided a map could be made.
    setMapProvider(nokiaProvider);
    if (m_map) {
        m_map->setCenter(QGeoCoordinate(m_defaultLatitude, m_defaultLongitude));
        m_map->setZoomLevel(m_defaultZoomLevel);
        m_map->enableNavigation(false);
    }
}

// Builds the layer value for a WMS provider: first the layers to show, joined by commas, then the
// configured entries after separators. With roads and rail checked out of "roads|rail|water" the
// result is "roads,rail|roads|rail|water". With nothing checked the default layer takes the first
// place.
QString AnalyseToolDesignWidget::wmsLayersValue() const
{
    QString base = m_shell ? withCommas(m_shell->settings().wmsDefaultLayer) : QString();
    const QStringList checked = checkedWmsLayers();
    if (!checked.isEmpty())
        base = checked.join(QLatin1Char(','));
    QStringList others;
    if (m_shell) {
        for (const QString &layer : m_shell->settings().wmsLayers.split(layerSeparator)) {
            if (!layer.isEmpty())
                others.append(withCommas(layer));
        }
    }
    return others.isEmpty() ? base : base + layerSeparator + others.join(layerSeparator);
}

// Reads the settings through m_shell without a test, so callers check it first. The layers are an
// argument because a loaded analysis brings its own, while setMapProvider takes them from the
// table.
QMap<QString, QVariant> AnalyseToolDesignWidget::wmsParameters(const QString &layers) const
{
    const DisplaySettings &settings = m_shell->settings();
    return {{QStringLiteral("Host"), settings.wmsHost},
            {QStringLiteral("SLD"), settings.wmsSld},
            {QStringLiteral("SRS"), settings.wmsSrs},
            {QStringLiteral("FORMAT"), settings.wmsFormat},
            {QStringLiteral("Layers"), layers},
            {QStringLiteral("BoundingBox"), settings.wmsBoundingBox},
            {QStringLiteral("Version"), settings.wmsVersion},
            {QStringLiteral("Exceptions"), settings.wmsExceptions},
            {QStringLiteral("Style"), settings.wmsStyle},
            {QStringLiteral("Service"), settings.wmsService}};
}

// Needs m_shell as wmsParameters does. The layers come from the settings, not from the combo box:
// choosing a layer there changes the map type and leaves these parameters alone.
QMap<QString, QVariant> AnalyseToolDesignWidget::wmstParameters() const
{
    const DisplaySettings &settings = m_shell->settings();
    return {{QStringLiteral("Host"), settings.wmstHost},
            {QStringLiteral("SLD"), settings.wmstSld},
            {QStringLiteral("SRS"), settings.wmstSrs},
            {QStringLiteral("FORMAT"), settings.wmstFormat},
            {QStringLiteral("Layers"), withCommas(settings.wmstLayers)},
            {QStringLiteral("BoundingBox"), settings.wmstBoundingBox},
            {QStringLiteral("Version"), settings.wmstVersion},
            {QStringLiteral("Exceptions"), settings.wmstExceptions},
            {QStringLiteral("Style"), settings.wmstStyle},
            {QStringLiteral("Service"), settings.wmstService},
            {QStringLiteral("TileMatrixSet"), settings.wmstTileMatrixSet}};
}

// Falls back to the default provider for a name the services do not offer. The comparison is
// case-sensitive, so "WMS" is not found where "wms" is offered.
QString AnalyseToolDesignWidget::knownProvider(const QString &name) const
{
    return AnalyseMapServices::instance().availableServiceProviders().contains(name)
               ? name
               : QString(nokiaProvider);
}

// Switches provider while keeping the place on the map. The map is built anew, so whatever the
// controls have chosen must be applied to it again afterwards.
void AnalyseToolDesignWidget::setMapProvider(const QString &name)
{
    QGeoCoordinate centre(maphome::latitude, maphome::longitude);
    int zoom = int(maphome::zoomLevel);
    if (m_map) {
        centre = m_map->center();
        // The zoom is cut to a whole level: 12.7 carries on as 12.
        zoom = int(m_map->zoomLevel());
    }
    const QString provider = knownProvider(name);
    QMap<QString, QVariant> parameters;
    // The tiled test comes first, because a tiled name would pass the plain WMS test too.
    if (m_shell && namesTiledWms(provider))
        parameters = wmstParameters();
    else if (m_shell && namesWms(provider))
        parameters = wmsParameters(wmsLayersValue());
    replaceMap(provider, parameters, centre, zoom);
    // Tests m_providerName, which replaceMap has just set, and not the requested name, since
    // knownProvider may have put another in its place. mapTypeChanged relies on the same field.
    if (m_providerName == nokiaProvider && m_ui->cbMapType->currentIndex() >= 0)
        mapTypeChanged(m_ui->cbMapType->currentIndex());
    else if (m_providerName.compare(wmsProvider, Qt::CaseInsensitive) == 0 && m_map)
        m_map->setMapType(GeoMap::NoMap);
    else if (namesTiledWms(m_providerName) && m_ui->cbWMSTLayers->currentIndex() >= 0)
        wmstLayerChanged(m_ui->cbWMSTLayers->currentIndex());
}

// Swaps provider and map together. If no mapping manager results, it ends with m_map null, which
// is why the other methods test m_map before using it.
void AnalyseToolDesignWidget::replaceMap(const QString &provider,
                                         const QMap<QString, QVariant> &parameters,
                                         const QGeoCoordinate &centre, qreal zoom)
{
    m_providerName = provider;
    m_mappingManager = nullptr;
    // The replaced provider goes with its map, once the map no longer draws on it.
    GeoServiceProvider *previous = m_serviceProvider;
    m_serviceProvider = AnalyseMapServices::instance().create(provider, parameters, this);
    m_mappingManager = m_serviceProvider ? m_serviceProvider->mappingManager() : nullptr;
    if (m_map) {
        // removeItem hands the item back to the caller, so the map has to be deleted here. Nulling
        // the pointer keeps later tests valid if no new map follows.
        m_scene->removeItem(m_map);
        delete m_map;
        m_map = nullptr;
    }
    delete previous;
    if (!m_mappingManager)
        return;
    m_map = new QRMapWidget(m_mappingManager, this);
    // Objects with the default z value of 0 are drawn above the map.
    m_map->setZValue(-1);
    m_scene->addItem(m_map);
    m_map->resize(m_view->width(), m_view->height());
    m_map->setCenter(centre);
    m_map->setZoomLevel(zoom);
    connect(m_map, &GeoMap::zoomLevelChanged, this, &AnalyseToolDesignWidget::mapZoomLevelChanged);
    // The new map knows nothing of the buttons, so their state is passed on to it.
    m_map->enableNavigation(m_ui->enableNavigationButton->isChecked());
    showNavigation(m_ui->pbShowNavigation->isChecked());
}

// Sets the controls and the map from the provider line of an analysis, the counterpart of
// providerLine. Unlike setMapProvider it uses the layers and the map type from the file.
void AnalyseToolDesignWidget::applyProvider(const QString &line, const QGeoCoordinate &centre,
                                            qreal zoom)
{
    analysisfile::Provider file;
    file.parse(line);
    const QString provider = knownProvider(file.name);
    const int entry =
        m_ui->cbProvider->findText(m_providerNames.value(provider), Qt::MatchFixedString);
    if (entry >= 0) {
        // With its signal on, the combo box would run providerChanged and build a map from the
        // present controls before the file's values are in.
        const QSignalBlocker blocker(m_ui->cbProvider);
        m_ui->cbProvider->setCurrentIndex(entry);
    }
    QMap<QString, QVariant> parameters;
    int mapType = file.mapType;
    if (provider == wmsProvider) {
        // The file joins layers with ampersands, the request with commas: "roads&rail" is passed
        // as "roads,rail".
        if (m_shell)
            parameters = wmsParameters(withCommas(file.parameter));
        QTableWidget *table = m_ui->twWMSLayers;
        {
            // Cleared silently, so that rows do not change place while the loop walks over them by
            // number.
            const QSignalBlocker blocker(table);
            for (int row = 0; row < table->rowCount(); ++row) {
                if (QTableWidgetItem *item = table->item(row, 0))
                    item->setCheckState(Qt::Unchecked);
            }
        }
        // Checked one by one with the signals on, so each moves up as the operator's would.
        for (const QString &layer : file.parameter.split(QLatin1Char('&'))) {
            for (int row = 0; row < table->rowCount(); ++row) {
                QTableWidgetItem *item = table->item(row, 0);
                if (item && item->text().compare(layer, Qt::CaseInsensitive) == 0) {
                    // The check can move the row and replace its item by a copy. The search
                    // therefore stops here and does not touch the item again.
                    item->setCheckState(Qt::Checked);
                    break;
                }
            }
        }
    } else if (namesTiledWms(provider)) {
        if (m_shell)
            parameters = wmstParameters();
        const int layer = m_ui->cbWMSTLayers->findText(file.parameter, Qt::MatchFixedString);
        if (layer >= 0) {
            const QSignalBlocker blocker(m_ui->cbWMSTLayers);
            m_ui->cbWMSTLayers->setCurrentIndex(layer);
            // The layer's number in the combo box overrides the map type in the file, so a layer
            // is found by name even when the list in the settings has changed order.
            mapType = m_ui->cbWMSTLayers->itemData(layer).toInt();
        }
    } else if (provider == nokiaProvider) {
        const int type = m_ui->cbMapType->findData(mapType);
        if (type >= 0)
            m_ui->cbMapType->setCurrentIndex(type);
    }
    showBackgroundControls(provider);
    // Must come before replaceMap, which reads this button: a loaded analysis opens with map
    // navigation switched off.
    m_ui->enableNavigationButton->setChecked(false);
    replaceMap(provider, parameters, centre, zoom);
    if (m_map && mapType >= 0 && mapType <= highestLayerType)
        m_map->setMapType(GeoMap::MapType(mapType));
}

// Searches by the text shown. A text without an entry comes back unchanged, and knownProvider then
// decides in setMapProvider. With equal texts the first key in key order wins.
QString AnalyseToolDesignWidget::providerKey(const QString &text) const
{
    for (auto it = m_providerNames.cbegin(); it != m_providerNames.cend(); ++it) {
        if (it.value() == text)
            return it.key();
    }
    return text;
}

void AnalyseToolDesignWidget::showBackgroundControls(const QString &provider)
{
    const bool wms = provider == wmsProvider;
    m_ui->cbMapType->setVisible(provider == nokiaProvider);
    m_ui->twWMSLayers->setVisible(wms);
    m_ui->pbWMSApply->setVisible(wms);
    m_ui->cbWMSTLayers->setVisible(namesTiledWms(provider));
}

void AnalyseToolDesignWidget::providerChanged(int)
{
    if (!m_map)
        return;
    const QString provider = providerKey(m_ui->cbProvider->currentText());
    showBackgroundControls(provider);
    setMapProvider(provider);
}

// The choice applies to the default provider alone; under another one the box is hidden and its
// value must not reach the map.
void AnalyseToolDesignWidget::mapTypeChanged(int)
{
    if (m_providerName != nokiaProvider || !m_map)
        return;
    m_map->setMapType(GeoMap::MapType(m_ui->cbMapType->currentData().toInt()));
}

// Index -1, as a combo box reports when it has no current entry, is turned away here. A layer
// numbered above highestLayerType leaves the map as it is.
void AnalyseToolDesignWidget::wmstLayerChanged(int iNew)
{
    if (!m_map || iNew < 0 || iNew >= m_ui->cbWMSTLayers->count())
        return;
    const int type = m_ui->cbWMSTLayers->itemData(iNew).toInt();
    if (type >= 0 && type <= highestLayerType)
        m_map->setMapType(GeoMap::MapType(type));
}

// Layers are handed to a provider when it is created, so new check marks take effect by building
// provider and map again.
void AnalyseToolDesignWidget::applyWMSLayers()
{
    setMapProvider(wmsProvider);
}

// Lists the layers from top to bottom. As wmsLayerItemChanged keeps checked rows in the order they
// were checked, that is also the order in the request.
QStringList AnalyseToolDesignWidget::checkedWmsLayers() const
{
    QStringList checked;
    const QTableWidget *table = m_ui->twWMSLayers;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *item = table->item(row, 0);
        if (item && item->checkState() == Qt::Checked)
            checked.append(item->text());
    }
    return checked;
}

// Keeps the checked layers as a block at the top. A newly checked row goes directly below the
// nearest checked row above it, an unchecked one directly below the last checked row.
void AnalyseToolDesignWidget::wmsLayerItemChanged(QTableWidgetItem *item)
{
    QTableWidget *table = m_ui->twWMSLayers;
    const int row = item ? item->row() : -1;
    if (row < 0)
        return;
    auto isChecked = [table](int r) {
        const QTableWidgetItem *cell = table->item(r, 0);
        return cell && cell->checkState() == Qt::Checked;
    };
    // Placing the copy can emit itemChanged again; the nested call finds the row already at its
    // target and moves nothing, so this does not run on.
    auto placeCopy = [table](int target, const QTableWidgetItem *original) {
        table->insertRow(target);
        table->setRowHeight(target, wmsRowHeight);
        table->setItem(target, 0, original->clone());
    };
    if (item->checkState() == Qt::Checked) {
        int target = 0;
        for (int r = row - 1; r >= 0; --r) {
            if (isChecked(r)) {
                target = r + 1;
                break;
            }
        }
        // With A checked and B, C, D below it, checking D gives target 1 and the order A, D, B, C.
        // The row is removed before the copy goes in, which leaves target valid because it lies
        // above.
        if (target < row) {
            std::unique_ptr<QTableWidgetItem> taken(table->takeItem(row, 0));
            table->removeRow(row);
            placeCopy(target, taken.get());
        }
        return;
    }
    int target = 0;
    for (int r = table->rowCount() - 1; r >= 0; --r) {
        if (isChecked(r)) {
            target = r + 1;
            break;
        }
    }
    // With A, B, C checked above D, unchecking A gives target 3. The copy goes in at 3 and row 0
    // is removed after it, leaving B, C, A, D. Removing first would shift the target by one.
    if (row < target) {
        placeCopy(target, item);
        table->removeRow(row);
    }
}

// Gathers what applyProvider reads back: provider key, map type and the chosen layers. Without a
// map the type is written as 0.
QString AnalyseToolDesignWidget::providerLine() const
{
    return analysisfile::providerLine(providerKey(m_ui->cbProvider->currentText()),
                                      m_map ? int(m_map->mapType()) : 0,
                                      m_ui->cbWMSTLayers->currentText(), checkedWmsLayers());
}

// Navigation

QPushButton *AnalyseToolDesignWidget::navigationButton(
    const char *icon, const std::function<void(QRMapWidget &)> &step)
{
    auto *button = new QPushButton(m_view);
    // Named after its picture (":/nav_plus" is "nav_plus").
    button->setObjectName(QLatin1String(icon).mid(2));
    button->setIcon(QIcon(QPixmap(QLatin1String(icon)).scaledToWidth(navigationIconWidth)));
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    button->setMaximumWidth(navigationButtonWidth);
    // The map is looked up at the click and not captured, because replaceMap deletes it at a
    // change of provider.
    connect(button, &QPushButton::clicked, this, [this, step] {
        if (m_map)
            step(*m_map);
    });
    m_navigationWidgets.append(button);
    return button;
}

// Lays the pan buttons in a cross around the reset button, with the zoom buttons above and below
// the slider under it. Widgets in m_navigationWidgets are shown and hidden together by
// showNavigation.
void AnalyseToolDesignWidget::buildNavigationPanel()
{
    auto *grid = new QGridLayout();
    // Steps are in columns and rows with rows counting downwards, so up is (0, -1) and down is (0,
    // 1).
    const auto panBy = [](int columns, int rows) {
        return [columns, rows](QRMapWidget &map) { map.panSteps(columns, rows); };
    };
    const auto zoom = [](bool in) { return [in](QRMapWidget &map) { map.zoomStep(in); }; };
    grid->addWidget(navigationButton(":/nav_up", panBy(0, -1)), 0, 1, Qt::AlignHCenter);
    grid->addWidget(navigationButton(":/nav_left", panBy(-1, 0)), 1, 0, Qt::AlignHCenter);
    QPushButton *reset =
        navigationButton(":/nav_plain", [this](QRMapWidget &) { resetMapView(); });
    reset->setToolTip(tr("Reset"));
    grid->addWidget(reset, 1, 1, Qt::AlignHCenter);
    grid->addWidget(navigationButton(":/nav_right", panBy(1, 0)), 1, 2, Qt::AlignHCenter);
    grid->addWidget(navigationButton(":/nav_down", panBy(0, 1)), 2, 1, Qt::AlignHCenter);
    grid->addWidget(navigationButton(":/nav_plus", zoom(true)), 3, 1, Qt::AlignHCenter);
    m_zoomSlider = new QSlider(Qt::Vertical, m_view);
    m_zoomSlider->setTickInterval(1);
    m_zoomSlider->setTickPosition(QSlider::TicksBothSides);
    m_zoomSlider->setMaximumWidth(navigationButtonWidth);
    connect(m_zoomSlider, &QSlider::valueChanged, this,
            &AnalyseToolDesignWidget::sliderValueChanged);
    m_navigationWidgets.append(m_zoomSlider);
    grid->addWidget(m_zoomSlider, 4, 1, Qt::AlignHCenter);
    grid->addWidget(navigationButton(":/nav_min", zoom(false)), 5, 1, Qt::AlignHCenter);
    // Not added to m_navigationWidgets, so showNavigation leaves it in the layout when the panel
    // is hidden; its maximum width of 0 keeps it from taking up width.
    auto *dummy = new QPushButton(QStringLiteral("dummy"), m_view);
    dummy->setMaximumWidth(0);
    grid->addWidget(dummy, 7, 1, Qt::AlignHCenter);
    auto *row = new QHBoxLayout(m_view);
    row->addLayout(grid);
    row->addStretch();
    showNavigation(false);
}

void AnalyseToolDesignWidget::resetMapView()
{
    if (!m_map)
        return;
    m_map->setCenter(QGeoCoordinate(m_defaultLatitude, m_defaultLongitude));
    m_map->setZoomLevel(m_defaultZoomLevel);
}

void AnalyseToolDesignWidget::sliderValueChanged(int zoomLevel)
{
    if (m_map)
        m_map->setZoomLevel(zoomLevel);
}

// Slider and map drive each other. A map zoom of 12.6 puts the slider at 13, which sets the map to
// 13; the slider is then already there, emits nothing, and the exchange ends. The slider exists
// only once the panel is built.
void AnalyseToolDesignWidget::mapZoomLevelChanged(qreal zoomLevel)
{
    if (m_zoomSlider)
        m_zoomSlider->setSliderPosition(int(std::round(zoomLevel)));
}

void AnalyseToolDesignWidget::showNavigation(bool bShow)
{
    for (QWidget *widget : qAsConst(m_navigationWidgets))
        widget->setVisible(bShow);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
}

void AnalyseToolDesignWidget::enableNavigation(bool b)
{
    if (m_map)
        m_map->enableNavigation(b);
}

// Scene, view and map are kept at one size, with the scene's origin at the top left.
void AnalyseToolDesignWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_scene->setSceneRect(QRectF(0, 0, m_view->width(), m_view->height()));
    if (m_map)
        m_map->resize(m_view->width(), m_view->height());
}

// Centre and zoom are read before the resize and put back after it, so the same place stays in the
// middle of the view.
void AnalyseToolDesignWidget::viewResized(QResizeEvent *event)
{
    if (!m_map)
        return;
    const QGeoCoordinate centre = m_map->center();
    const qreal zoom = m_map->zoomLevel();
    m_map->resize(event->size());
    m_map->setCenter(centre);
    m_map->setZoomLevel(zoom);
}

// Gives the station's place in the map's own coordinates and changes qpf only when it returns
// true. A latitude or longitude of 0 counts as no position.
bool AnalyseToolDesignWidget::getStationPosition(int iLokRef, QPointF &qpf)
{
    if (!m_dataStore)
        return false;
    const StationEntry &station = m_dataStore->station(QString::number(iLokRef));
    if (station.latitude() == 0 || station.longitude() == 0 || !m_map)
        return false;
    qpf = m_map->coordinateToScreenPosition(QGeoCoordinate(station.latitude(),
                                                           station.longitude()));
    return true;
}

// Copyright (c) Vistrel developers
// The map service of the map window: the provider built by name with its parameters from the
// settings, the map item rebuilt on it, and the WMS layer table and WMTS layer combo.
#include "maps/ovimapwidget.h"

#include "data/dbmemory.h"
#include "data/privileges.h"
#include "geomap/geomapobject.h"
#include "geomap/geomappingmanager.h"
#include "geomap/geoserviceprovider.h"
#include "maps/geoobject.h"
#include "maps/layerwidget.h"
#include "maps/qrmapwidget.h"
#include "shell/displaysettings.h"
#include "shell/mainwindow.h"

#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QIcon>
#include <QNetworkProxy>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QUrl>

namespace {
// Switches the map window from one map service to another. Both setMapProvider overloads run the
// same sequence: startProvider settles the name and clears what belonged to the last service,
// rebuildMapItem replaces provider and map item, and applyProviderVisibility shows the matching
// controls. The overload without parameters also fills them from the settings, between the first
// two steps. The WMS table feeds back into this path: applying its checked rows saves them and
// selects the provider again, which reads them back.
const QLatin1Char layerSeparator('|');

bool isWmts(const QString &name)
{
    return name.contains(QLatin1String("wmst"), Qt::CaseInsensitive);
}

// Also true for a "wmst" name, because that contains "wms". Callers therefore test isWmts first
// and treat a name as WMS only when that fails.
bool isWms(const QString &name)
{
    return name.contains(QLatin1String("wms"), Qt::CaseInsensitive);
}

// Drops empty pieces, so "a||b" gives two names and an empty setting gives none.
QStringList nonEmptyNames(const QString &list)
{
    return list.split(layerSeparator, Qt::SkipEmptyParts);
}

// One entry may combine several layers with '&', which the provider receives as commas:
// "roads&rail|water" becomes "roads,rail|water". The '|' between entries is left alone.
QString commas(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1Char(','));
}
} // namespace

// Must run before the parameters are filled: fillWmsParameters appends to wmsLayers, so without
// the clearing here the names would pile up with each switch.
void OviMapWidget::startProvider(const QString &name, QMap<QString, QVariant> &parameters)
{
    MapWidgetBase::providerName = GeoServiceProvider::availableServiceProviders().contains(name)
                                      ? name
                                      : QStringLiteral("nokia");
    mappingManager = nullptr;
    wmsLayers.clear();
    wmstLayers.clear();
    const DisplaySettings *values = settings();
    // The URL has no scheme, so the parameter reads like "//user:password@host:8080". It replaces
    // a "mapping.proxy" entry the caller may have passed in.
    if (values && values->proxyEnabled) {
        const QNetworkProxy proxy = QNetworkProxy::applicationProxy();
        QUrl url;
        url.setHost(proxy.hostName());
        url.setUserName(proxy.user());
        url.setPassword(proxy.password());
        url.setPort(proxy.port());
        parameters.insert(QStringLiteral("mapping.proxy"), url.toString());
    }
}

// The view is not carried over: rebuildMapItem puts the new map at the default centre and zoom.
void OviMapWidget::setMapProvider(const QString &name)
{
    QMap<QString, QVariant> parameters;
    startProvider(name, parameters);
    const QString &provider = MapWidgetBase::providerName;
    if (isWmts(provider)) {
        fillWmtsParameters(parameters);
        // Clearing and refilling the combo changes its current index while the previous map item
        // is still in place; blocking the signals keeps that from being taken as a layer choice.
        const QSignalBlocker blocker(wmstLayerCombo);
        wmstLayerCombo->clear();
        // The index stored with the entry is what wmstActiveLayerChanged later turns into a map
        // type.
        for (int i = 0; i < wmstLayers.size(); ++i)
            wmstLayerCombo->addItem(QIcon(QStringLiteral(":/kaart")), wmstLayers.at(i), i);
    } else if (isWms(provider)) {
        fillWmsParameters(parameters);
        fillWmsTable();
    }
    rebuildMapItem(parameters, true);
    applyProviderVisibility(true);
}

// The caller's parameters are used as given, apart from the proxy. The layer lists stay empty, and
// station objects are not put on the new map here.
void OviMapWidget::setMapProvider(QString name, QMap<QString, QVariant> parameters)
{
    startProvider(name, parameters);
    rebuildMapItem(parameters, false);
    applyProviderVisibility(false);
}

void OviMapWidget::fillWmtsParameters(QMap<QString, QVariant> &parameters)
{
    const DisplaySettings *values = settings();
    if (!values)
        return;
    wmstLayers = nonEmptyNames(values->wmstLayers);
    parameters.insert(QStringLiteral("Host"), values->wmstHost);
    parameters.insert(QStringLiteral("SLD"), values->wmstSld);
    parameters.insert(QStringLiteral("SRS"), values->wmstSrs);
    parameters.insert(QStringLiteral("FORMAT"), values->wmstFormat);
    parameters.insert(QStringLiteral("Layers"), commas(values->wmstLayers));
    parameters.insert(QStringLiteral("BoundingBox"), values->wmstBoundingBox);
    parameters.insert(QStringLiteral("Version"), values->wmstVersion);
    parameters.insert(QStringLiteral("Exceptions"), values->wmstExceptions);
    parameters.insert(QStringLiteral("Style"), values->wmstStyle);
    parameters.insert(QStringLiteral("Service"), values->wmstService);
    parameters.insert(QStringLiteral("TileMatrixSet"), values->wmstTileMatrixSet);
}

// Builds "Layers" as the layers to draw, joined by commas, followed by the configured entries,
// each after a '|'. With default "base" and entries "roads&rail|water" the result is
// "base|roads,rail|water".
void OviMapWidget::fillWmsParameters(QMap<QString, QVariant> &parameters)
{
    const DisplaySettings *values = settings();
    if (!values)
        return;
    QString layers = commas(values->wmsDefaultLayer);
    QString list;
    for (const QString &name : nonEmptyNames(values->wmsLayers)) {
        wmsLayers.append(name);
        if (!list.isEmpty())
            list += layerSeparator;
        list += commas(name);
    }
    parameters.insert(QStringLiteral("Host"), values->wmsHost);
    parameters.insert(QStringLiteral("SLD"), values->wmsSld);
    parameters.insert(QStringLiteral("SRS"), values->wmsSrs);
    parameters.insert(QStringLiteral("FORMAT"), values->wmsFormat);
    const QString own = userWmsLayers();
    // Above user level 0, a saved choice replaces the default layer: "water|air" becomes
    // "water,air" in front of the first '|'.
    if (host()->dataStore().userLevel() > 0 && !own.isEmpty())
        layers = QString(own).replace(layerSeparator, QLatin1Char(','));
    if (!list.isEmpty())
        layers += layerSeparator + list;
    parameters.insert(QStringLiteral("Layers"), layers);
    parameters.insert(QStringLiteral("BoundingBox"), values->wmsBoundingBox);
    parameters.insert(QStringLiteral("Version"), values->wmsVersion);
    parameters.insert(QStringLiteral("Exceptions"), values->wmsExceptions);
    parameters.insert(QStringLiteral("Style"), values->wmsStyle);
    parameters.insert(QStringLiteral("Service"), values->wmsService);
}

// The item is not editable, because applyWMSLayers saves its text as the layer name. The caller
// hands it to the table, which then owns it.
QTableWidgetItem *OviMapWidget::wmsItem(const QString &name, int row) const
{
    auto *item = new QTableWidgetItem(QIcon(QStringLiteral(":/kaart")), name);
    item->setData(Qt::UserRole, row);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setCheckState(Qt::Unchecked);
    return item;
}

void OviMapWidget::fillWmsTable()
{
    // Restoring the check marks below would otherwise emit itemChanged, and wmsLayerItemChanged
    // would move rows while the table is being filled.
    const QSignalBlocker blocker(wmsLayerTable);
    wmsLayerTable->clearContents();
    wmsLayerTable->setRowCount(0);
    int row = 0;
    for (const QString &name : qAsConst(wmsLayers)) {
        wmsLayerTable->insertRow(row);
        wmsLayerTable->setRowHeight(row, wmsRowHeight);
        wmsLayerTable->setItem(row, 0, wmsItem(name, row));
        ++row;
    }
    // The Apply row holds a cell widget and no item, so loops over the rows must expect a null
    // item there.
    if (dbMemory && dbMemory->hasPrivilege(Privilege::OverviewMap, Access::Write)) {
        auto *apply = new QPushButton(tr("Apply"));
        wmsLayerTable->insertRow(row);
        wmsLayerTable->setRowHeight(row, wmsRowHeight);
        wmsLayerTable->setCellWidget(row, 0, apply);
        connect(apply, &QPushButton::clicked, this, &OviMapWidget::applyWMSLayers);
    }
    MainWindow *window = host();
    if (!window || window->dataStore().userLevel() <= 0)
        return;
    // Saved names that are no longer configured are ignored. If a name occurs twice, only the
    // first row found is checked.
    for (const QString &name : userWmsLayers().split(layerSeparator)) {
        const auto found = wmsLayerTable->findItems(name, Qt::MatchExactly);
        if (!found.isEmpty())
            found.constFirst()->setCheckState(Qt::Checked);
    }
}

// The new provider is created first, but the old one is deleted only after the map item that was
// built on its mapping manager.
void OviMapWidget::rebuildMapItem(const QMap<QString, QVariant> &parameters, bool keepObjects)
{
    m_parameters = parameters;
    GeoServiceProvider *previousProvider = serviceProvider;
    serviceProvider = new GeoServiceProvider(MapWidgetBase::providerName, parameters);
    mappingManager = serviceProvider->mappingManager();

    if (m_mapItem) {
        // Map objects whose geographic object builds a new one are not shown again: they go.
        const auto detach = [this](QMap<QString, geoObject *> &layer) {
            // The pointer in the geographic object is cleared before the map object is deleted, so
            // nothing is left pointing at freed memory. The geographic objects themselves stay in
            // their layers.
            for (geoObject *object : qAsConst(layer)) {
                GeoMapObject *mapObject = object->mapObject();
                object->setMapObject(nullptr);
                m_mapItem->removeMapObject(mapObject);
                delete mapObject;
            }
        };
        if (keepObjects) {
            detach(stationObjects);
            detach(rainObjects);
            detach(dataOkObjects);
        } else {
            // These map objects are only taken off the old map; they are not deleted.
            for (geoObject *object : qAsConst(stationObjects))
                m_mapItem->removeMapObject(object->mapObject());
        }
        scene->removeItem(m_mapItem);
        delete m_mapItem;
        m_mapItem = nullptr;
    }
    delete previousProvider;

    const QString &provider = MapWidgetBase::providerName;
    if (mappingManager) {
        // Fractional limits are cut to whole steps, 18.5 to 18. A narrower range can clamp the
        // slider and emit valueChanged while m_mapItem is still null.
        zoomSlider->setMaximum(int(mappingManager->maximumZoomLevel()));
        zoomSlider->setMinimum(int(mappingManager->minimumZoomLevel()));
        m_mapItem = new QRMapWidget(mappingManager, this);
        scene->addItem(m_mapItem);
        m_mapItem->resize(graphicsView->width(), graphicsView->height());
        m_mapItem->setCenter(QGeoCoordinate(defaultLatitude, defaultLongitude));
        m_mapItem->setZoomLevel(defaultZoomLevel);
        // Connected after the centre and zoom are set, so the starting zoom reaches no slot; the
        // slider is therefore set by hand below, with its signals blocked.
        connect(m_mapItem, &QRMapWidget::mapTypeChanged, this, &OviMapWidget::mapTypeChanged);
        connect(m_mapItem, &GeoMap::zoomLevelChanged, this, &OviMapWidget::mapZoomLevelChanged);
        connect(m_mapItem, &GeoMap::zoomLevelChanged, this, &MapWidgetBase::zoomLevelChanged);
        {
            const QSignalBlocker blocker(zoomSlider);
            zoomSlider->setValue(int(m_mapItem->zoomLevel()));
        }
        if (keepObjects) {
            // initialize() has to come first, since detaching left these objects without a map
            // object. Rain and data-ok objects are not put back here.
            for (geoObject *object : qAsConst(stationObjects)) {
                object->initialize();
                m_mapItem->addMapObject(object->mapObject());
            }
            m_layerWidget->setActiveLayer(0);
        }
        m_mapItem->setFocus();
    }

    if (isWmts(provider)) {
        if (wmstLayerCombo->count() > 0) {
            const QSignalBlocker blocker(wmstLayerCombo);
            wmstLayerCombo->setCurrentIndex(0);
        }
        if (m_mapItem)
            m_mapItem->setMapType(GeoMap::NoMap);
    } else if (m_mapItem) {
        m_mapItem->setMapType(isWms(provider) ? GeoMap::NoMap : GeoMap::StreetMap);
    }
    streetButton->setEnabled(false);
}

// Without settings the WMTS combo and WMS button stay hidden, as their layer lists were not
// filled. The table starts hidden for every provider until showWMSLayers toggles it.
void OviMapWidget::applyProviderVisibility(bool fromSettings)
{
    const QString &provider = MapWidgetBase::providerName;
    const bool nokia = provider.contains(QLatin1String("nokia"));
    const bool wmts = !nokia && isWmts(provider);
    const bool wms = !nokia && !wmts && isWms(provider);
    for (QPushButton *button : {streetButton, satelliteButton, terrainButton})
        button->setVisible(nokia);
    wmstLayerCombo->setVisible(fromSettings && wmts);
    wmsLayersButton->setVisible(fromSettings && wms);
    wmsLayerTable->hide();
}

// An index of -1, meaning no current entry, is ignored. So is an entry past the eighth, whose
// stored index exceeds maximumWmtsLayer.
void OviMapWidget::wmstActiveLayerChanged(int iIndex)
{
    if (!m_mapItem || iIndex < 0)
        return;
    const int layer = wmstLayerCombo->itemData(iIndex).toInt();
    if (layer >= 0 && layer <= maximumWmtsLayer)
        m_mapItem->setMapType(GeoMap::MapType(layer));
}

// Moves a newly checked row to just below the nearest checked row above it, or to the top if there
// is none. An unchecked row goes below the last row still checked. With A and B checked in A, B,
// C, D, checking D gives target 2 and the order A, B, D, C.
void OviMapWidget::wmsLayerItemChanged(QTableWidgetItem *item)
{
    const int row = item->row();
    const bool checked = item->checkState() == Qt::Checked;
    int target = 0;
    for (int r = checked ? row - 1 : wmsLayerTable->rowCount() - 1; r >= 0; --r) {
        if (r == row)
            continue;
        QTableWidgetItem *other = wmsLayerTable->item(r, 0);
        if (other && other->checkState() == Qt::Checked) {
            target = r + 1;
            break;
        }
    }
    if (target == row)
        return;
    // Putting the item back would otherwise emit itemChanged and re-enter this slot.
    const QSignalBlocker blocker(wmsLayerTable);
    // Taken out first because removeRow deletes the items still in the row.
    QTableWidgetItem *moved = wmsLayerTable->takeItem(row, 0);
    if (target < row) {
        wmsLayerTable->removeRow(row);
        wmsLayerTable->insertRow(target);
        wmsLayerTable->setRowHeight(target, wmsRowHeight);
        wmsLayerTable->setItem(target, 0, moved);
    } else {
        // The target was counted with the old row still present, so the insertion comes before the
        // removal. Unchecking A in A, B, C with B checked gives target 2; once row 0 is gone, A
        // sits at row 1.
        wmsLayerTable->insertRow(target);
        wmsLayerTable->setRowHeight(target, wmsRowHeight);
        wmsLayerTable->setItem(target, 0, moved);
        wmsLayerTable->removeRow(row);
    }
}

void OviMapWidget::showWMSLayers()
{
    wmsLayerTable->setVisible(!wmsLayerTable->isVisible());
}

void OviMapWidget::applyWMSLayers()
{
    if (!dbMemory || dbMemory->hasPrivilege(Privilege::OverviewMap, Access::None))
        return;
    wmsLayerTable->hide();
    QStringList checked;
    // Names are collected from top to bottom, so the saved string keeps the order of the rows.
    for (int row = 0; row < wmsLayerTable->rowCount(); ++row) {
        const QTableWidgetItem *item = wmsLayerTable->item(row, 0);
        if (item && item->checkState() == Qt::Checked)
            checked.append(item->text());
    }
    // Saved before the provider is rebuilt, because setMapProvider reads the user's layers again
    // for both the parameters and the check marks. Without a main window nothing is saved, but the
    // map is still rebuilt.
    if (MainWindow *window = host())
        window->saveUserWmsLayers(checked.join(layerSeparator));
    setMapProvider(QStringLiteral("wms"));
}

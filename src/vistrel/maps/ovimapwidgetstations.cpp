// Copyright (c) Vistrel developers
// The station layer of the map window: the map information, the picture files it needs, one
// object per station and layer (a mini picture of the station's map picture, else a status
// marker), the data groups, their tags and updates, blinking, layers and pinpointing.
#include "maps/ovimapwidget.h"

#include "data/dbmemory.h"
#include "data/filecache.h"
#include "geomap/geomapobject.h"
#include "geomap/geomappixmapobject.h"
#include "host/displayhost.h"
#include "maps/geodgtof.h"
#include "maps/geomarker.h"
#include "maps/geotof.h"
#include "maps/layerwidget.h"
#include "maps/logging.h"
#include "maps/mappicturefiles.h"
#include "maps/qrmapwidget.h"
#include "net/tcpclient.h"
#include "pictures/tof/pictureobjectevaluator.h"
#include "pictures/tof/tofgroup.h"
#include "pictures/tofview/tofview.h"
#include "wire/compression.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>
#include <QSlider>
#include <QTimer>
#include <QTransform>

#include <algorithm>

#include <memory>

namespace {
constexpr int blinkIntervalMs = 500;
constexpr int popDurationMs = 500;
constexpr qreal popScale = 1.5;
// Only used when the window has no zoom slider to take the level from.
constexpr int pinpointZoomLevel = 12;
// Layer numbers as switchLayer receives them and pinPointStation reads them from the layer widget;
// both methods must map a number to the same object map.
constexpr int stationsLayer = 0;
constexpr int dataOkLayer = 1;
constexpr int typesLayer = 2;
/// Data groups show from this zoom level on.
constexpr int dataGroupsZoomLevel = 13;
/// A station record: key, map picture, then data groups of these many fields.
constexpr int groupFieldCount = 7;
/// A type record: label, information text, picture, station keys.
constexpr int typeRecordFields = 3;
/// Fields of a data group's text: latitude, longitude, title, subtitle, picture.
constexpr int groupTextFields = 5;
// Positions in the split group text, after latitude at 0 and longitude at 1. They must follow the
// order in which processMapInfo joins that text.
constexpr int titleField = 2;
constexpr int subtitleField = 3;
constexpr int pictureField = 4;

const char dataOkPicture[] = "dataok.tof";
const char rainPicture[] = "rain.tof";

// Looks for the extension anywhere in the name and in either case, so plan.tof.bak counts as a
// picture too.
bool isPicture(const QString &fileName)
{
    return fileName.contains(QLatin1String(".TOF"), Qt::CaseInsensitive) ||
           fileName.contains(QLatin1String(".ANA"), Qt::CaseInsensitive);
}
} // namespace

// ---- Map information and files ----------------------------------------------------------

bool OviMapWidget::requestFiles(const QStringList &files)
{
    TcpClient *client = link();
    if (!client)
        return false;
    QStringList batch;
    for (const QString &file : files) {
        // A name the cache would refuse could never be read back: asking is of no use.
        const QString key = file.toUpper();
        // Names are remembered in upper case, so Plan.tof and PLAN.TOF are asked for once until
        // m_requestedFiles is cleared.
        if (FileCache::safeName(file).isEmpty() || m_requestedFiles.contains(key))
            continue;
        m_requestedFiles.insert(key);
        batch.append(file);
    }
    if (batch.isEmpty())
        return false;
    const qint16 reference = widgetRef;
    // The request is queued to the client's own event loop, with the reference number and the list
    // captured by value, so nothing of this widget is touched there. The end marker goes out after
    // the files and closes the batch.
    QMetaObject::invokeMethod(
        client,
        [client, reference, batch] {
            client->RequestFiles(reference, batch);
            client->RequestEndMarker(reference, QString());
        },
        Qt::QueuedConnection);
    return true;
}

// Records are separated by semicolons and fields by bars: station key, map picture, then data
// groups of seven fields. The method stores pictures and group texts, collects the files not yet
// cached, and either asks for them or queues loadPicture3 directly. No map object is made here.
void OviMapWidget::processMapInfo(qint16 iCompressie, QByteArray mapInfo)
{
    if (!dbMemory)
        return;
    // While this is set, addToUpdateList drops its updates.
    processingMapInfo = true;
    // Forgetting earlier requests lets files that never arrived be asked for again with each new
    // map information.
    m_requestedFiles.clear();
    const QString text = QString::fromLatin1(wire::unpackPayload(iCompressie, mapInfo));
    QStringList files;
    const QStringList records =
        text.isEmpty() ? QStringList() : text.split(QLatin1Char(';'));
    for (const QString &record : records) {
        const QStringList fields = record.split(QLatin1Char('|'));
        // Records without a picture field and stations unknown to the memory are skipped, so no
        // group text is stored for them.
        if (fields.size() < 2 || !dbMemory->hasStation(fields.at(0)))
            continue;
        const QString key = DBMemory::stationKey(fields.at(0));
        if (!fields.at(1).isEmpty()) {
            const QString picture = mappicturefiles::pictureFile(fields.at(1), true);
            dbMemory->station(key).setMapPicture(picture);
            if (!dbMemory->isFileCached(picture))
                files.append(picture);
        }
        // One complete group makes nine fields, two before it and seven of its own. A record with
        // eight still passes; its missing last field reads as empty.
        if (fields.size() <= groupFieldCount)
            continue;
        // Groups start at field 2, 9, 16 and so on. Field 0 of a group is its id, 1 to 4 are
        // position and titles, 5 is the picture and 6 an optional extra.
        for (int first = 2; first < fields.size(); first += groupFieldCount) {
            const auto field = [&fields, first](int i) { return fields.value(first + i); };
            const QString picture =
                field(5).isEmpty() ? QString() : mappicturefiles::pictureFile(field(5), false);
            if (!picture.isEmpty() && !dbMemory->isFileCached(picture))
                files.append(picture);
            // With station key 12, the group 3|52.1|5.2|Pump|East|| is stored under 12_3 as
            // 52.1|5.2|Pump|East| and so still splits into five fields, the picture being empty.
            QString groupText =
                QStringList{field(1), field(2), field(3), field(4), picture}.join(QLatin1Char('|'));
            if (!field(6).isEmpty())
                groupText += QLatin1Char('|') + field(6);
            lumaDataTexts.insert(key + QLatin1Char('_') + field(0), groupText);
        }
    }
    pendingFiles = 0;
    if (m_layerWidget) {
        const QMap<QString, QStringList> types = m_layerWidget->typeInfo();
        for (const QStringList &type : types) {
            // More than three fields means that at least one station key follows the picture; the
            // picture of a type without stations is not fetched.
            if (type.size() > typeRecordFields && !type.at(2).isEmpty())
                files.append(type.at(2));
        }
        files << QLatin1String(rainPicture) << QLatin1String(dataOkPicture);
    }
    files.removeDuplicates();
    // pendingFiles counts open batches, not files. It becomes 1 when a batch was sent, or when
    // files are wanted but there is no link; otherwise the layer is built at once from what is
    // cached.
    if (requestFiles(files))
        pendingFiles = 1;
    else if (!files.isEmpty() && !link())
        pendingFiles = 1; // nothing can arrive: the layer waits for the next log-on
    else
        QMetaObject::invokeMethod(this, &OviMapWidget::loadPicture3, Qt::QueuedConnection);
    processingMapInfo = false;
}

// Stores an arriving file and follows the files a picture refers to, which may in turn refer to
// others. Each further batch raises pendingFiles, which holds back the build in loadPicture3 until
// every batch is counted off.
void OviMapWidget::receiveFile(QString fileName, QByteArray ba)
{
    if (!dbMemory)
        return;
    // Other files are only cached; they neither name further files nor start a build.
    if (!isPicture(fileName)) {
        if (!ba.isEmpty())
            dbMemory->writeCachedFile(fileName, true, ba);
        return;
    }
    // A picture that is already cached keeps its stored content.
    if (!ba.isEmpty() && !dbMemory->isFileCached(fileName))
        dbMemory->writeCachedFile(fileName, true, ba);
    QStringList referenced = mappicturefiles::referencedFiles(ba);
    // What is cached already needs no request, so a picture whose references are all present opens
    // no new batch.
    referenced.erase(std::remove_if(referenced.begin(), referenced.end(),
                                    [this](const QString &name) {
                                        return dbMemory->isFileCached(name);
                                    }),
                     referenced.end());
    // If the first batch left the counter at 1 and this picture names uncached files, it becomes
    // 2. The first loadPicture3 then only lowers it to 1 and the second one builds.
    if (requestFiles(referenced))
        ++pendingFiles;
    else if (pendingFiles < 1)
        QMetaObject::invokeMethod(this, &OviMapWidget::loadPicture3, Qt::QueuedConnection);
}

QStringList OviMapWidget::referencedFiles(QByteArray picture)
{
    return mappicturefiles::referencedFiles(picture);
}

// ---- Building the layer -----------------------------------------------------------------

void OviMapWidget::loadPicture3()
{
    if (pendingFiles >= 1)
        --pendingFiles;
    if (pendingFiles >= 1 || !dbMemory)
        return;
    if (m_layerWidget) {
        const QMap<QString, QStringList> types = m_layerWidget->typeInfo();
        const QMap<QString, QStringList> typeStations = m_layerWidget->typeStations();
        if (!types.isEmpty())
            showDataLayersIfPossible();
        // The type labels must become station properties before buildStationObjects runs, since
        // that method picks the type picture by a station's properties.
        for (auto type = types.cbegin(); type != types.cend(); ++type) {
            const QString label = type->value(0);
            if (label.isEmpty())
                continue;
            dbMemory->setMapInfo(type.key(), type->value(1));
            for (const QString &key : typeStations.value(type.key())) {
                if (dbMemory->hasStation(key))
                    dbMemory->station(key).setProperty(type.key(), label);
            }
        }
    }
    // Both build steps collect tags in m_layerTags, so subscribing has to come after them.
    buildStationObjects();
    buildDataGroups();
    subscribeLayerTags();
    // Each build starts a fresh timer; without the delete, two timers would toggle the blink state
    // twice per interval.
    delete blinkTimer;
    blinkTimer = new QTimer(this);
    connect(blinkTimer, &QTimer::timeout, this, &OviMapWidget::blinkObjects);
    blinkTimer->start(blinkIntervalMs);
    emit stationTypesReceived();
}

// Parses a cached picture in a temporary view and returns its items as one group, which the caller
// then owns. Returns null if the file can't be read or holds no items; in these two cases tags is
// left untouched.
tofGroup *OviMapWidget::pictureGroup(const QString &file, int stationNumber, QStringList *tags)
{
    QByteArray content;
    if (!dbMemory->readCachedFile(file, true, content))
        return nullptr;
    const std::unique_ptr<TofView> view =
        std::make_unique<TofView>(tcpClient.data(), dbMemory, this);
    QStringList found;
    // Parsing fills the items and the tag list, evaluation follows, and only then are the items
    // gathered into a group.
    view->parseTof(content, file, stationNumber, &found, false);
    view->evaluateObjects();
    tofGroup *group = view->groupItems(false);
    if (group && group->members.isEmpty()) {
        delete group;
        return nullptr;
    }
    found.removeDuplicates();
    *tags = found;
    return group;
}

// Ties the tags to the object for later evaluation and also collects them, so that
// subscribeLayerTags can request those of a whole build in one go.
void OviMapWidget::registerLayerTags(geoObject *object, const QStringList &tags)
{
    PictureObjectEvaluator::of(*dbMemory).registerObjectTags(m_sourceName, object, tags);
    m_layerTags += tags;
}

// Returns null if the picture gives no group. For the status layer the caller then falls back to a
// marker; in the other two layers the station stays without a symbol.
geoTof *OviMapWidget::makeMiniPicture(const QString &file, const QString &key,
                                      const StationEntry &entry)
{
    QStringList tags;
    tofGroup *group = pictureGroup(file, key.toInt(), &tags);
    if (!group)
        return nullptr;
    auto *object = new geoTof(dbMemory, this);
    object->setSize(key.toInt());
    // The key and a blank come first, the form that QRMapWidget::stationKey cuts apart to find the
    // station under the mouse.
    object->setName(key + QLatin1Char(' ') + entry.name());
    if (!tags.isEmpty())
        registerLayerTags(object, tags);
    object->setPicture(group);
    object->setCentered(true);
    object->setScale(100);
    object->setLatitude(entry.latitude());
    object->setLongitude(entry.longitude());
    object->initialize();
    return object;
}

geoMarker *OviMapWidget::makeMarker(const QString &key, const StationEntry &entry)
{
    auto *marker = new geoMarker(dbMemory, this);
    marker->setIconStyle(stationIconStyle);
    marker->setSize(key.toInt());
    marker->setStationNumber(key.toInt());
    marker->setName(key + QLatin1Char(' ') + entry.name());
    QStringList tags = marker->statusTags();
    tags.removeDuplicates();
    registerLayerTags(marker, tags);
    marker->setCentered(true);
    marker->setScale(100);
    marker->setLatitude(entry.latitude());
    marker->setLongitude(entry.longitude());
    marker->initialize();
    return marker;
}

// The caller must pass at least five fields, as they are read by index without a check.
geoDGTof *OviMapWidget::makeDataGroup(const QString &groupKey, const QString &stationKey,
                                      const QStringList &fields)
{
    auto *object = new geoDGTof(dbMemory, this);
    // For group key 12_3 the size is set to 3, the part after the underscore, while the picture
    // number is the station's 12.
    object->setSize(groupKey.section(QLatin1Char('_'), 1).toInt());
    object->setPictureNumber(stationKey.toInt());
    object->setName(groupKey + QLatin1Char(' ') + fields.at(titleField));
    object->setCentered(true);
    object->setScale(100);
    object->setLatitude(fields.at(0).toDouble());
    object->setLongitude(fields.at(1).toDouble());
    const QString picture = fields.at(pictureField);
    if (!picture.isEmpty()) {
        QStringList tags;
        // A picture that gives no group is no reason to give up here; buildDataGroups drops the
        // object if it ends up without a map object.
        if (tofGroup *group = pictureGroup(picture, stationKey.toInt(), &tags)) {
            if (!tags.isEmpty())
                registerLayerTags(object, tags);
            object->setPicture(group);
        }
    }
    object->initialize();
    return object;
}

// Takes the symbol off the map and deletes it, but keeps the object, which can make a new symbol
// through initialize. The object's pointer is cleared first so that it never refers to a deleted
// symbol.
void OviMapWidget::detachMapObject(geoObject *object)
{
    GeoMapObject *mapObject = object->mapObject();
    object->setMapObject(nullptr);
    if (m_mapItem && mapObject)
        m_mapItem->removeMapObject(mapObject);
    delete mapObject;
}

// Files the object under its key and takes over ownership. With show false it stays off the map
// until switchLayer chooses its layer.
void OviMapWidget::fileObject(QMap<QString, geoObject *> &layer, const QString &key,
                              geoObject *object, bool show)
{
    // A second map information (the window asks at construction and at each log-on) must not
    // leave the first build's symbols on the map.
    if (geoObject *earlier = layer.value(key)) {
        if (earlier != object) {
            // The symbol must leave the map before its object is deleted, or the map would keep
            // showing it.
            detachMapObject(earlier);
            delete earlier;
        }
    }
    layer.insert(key, object);
    if (show && m_mapItem && object->mapObject())
        m_mapItem->addMapObject(object->mapObject());
}

// Gives each station with a valid position a status object, plus a type and a data-ok object where
// their pictures are cached. Only the status object goes on the map at once.
void OviMapWidget::buildStationObjects()
{
    const QStringList keys = dbMemory->stationKeys();
    for (const QString &key : keys) {
        if (key.isEmpty())
            continue;
        const StationEntry entry = dbMemory->station(key);
        const bool valid = isValidCoordinate(entry.latitude(), entry.longitude());
        if (!valid)
            continue;
        geoObject *status = nullptr;
        const QString picture = entry.mapPicture();
        // A map picture that has not arrived does not hold the station back; it gets a marker, and
        // a later build replaces that with the picture.
        if (!picture.isEmpty() && dbMemory->isFileCached(picture))
            status = makeMiniPicture(picture, key, entry);
        if (!status)
            status = makeMarker(key, entry);
        fileObject(stationObjects, key, status, true);

        // firstKey needs a map that is not empty. A station with several types is drawn with the
        // picture of the first key only.
        if (!entry.properties().isEmpty() && m_layerWidget) {
            const QString typePicture =
                m_layerWidget->typePicture(entry.properties().firstKey());
            if (!typePicture.isEmpty() && dbMemory->isFileCached(typePicture)) {
                if (geoTof *type = makeMiniPicture(typePicture, key, entry))
                    fileObject(rainObjects, key, type, false);
            }
        }
        if (dbMemory->isFileCached(QLatin1String(dataOkPicture))) {
            if (geoTof *dataOk = makeMiniPicture(QLatin1String(dataOkPicture), key, entry))
                fileObject(dataOkObjects, key, dataOk, false);
        }
    }
}

// Data groups share the stationObjects map with the stations; keys such as 12_3 keep them apart
// from station 12.
void OviMapWidget::buildDataGroups()
{
    const bool shown = m_mapItem && m_mapItem->zoomLevel() >= dataGroupsZoomLevel;
    for (auto it = lumaDataTexts.cbegin(); it != lumaDataTexts.cend(); ++it) {
        const int underscore = it.key().indexOf(QLatin1Char('_'));
        const QString stationKey = underscore > 0 ? it.key().left(underscore) : QString();
        const QStringList fields = it.value().split(QLatin1Char('|'));
        // Guards the reads by index here and in makeDataGroup.
        if (fields.size() < groupTextFields)
            continue;
        if (!isValidCoordinate(fields.at(0).toDouble(), fields.at(1).toDouble()))
            continue;
        const QString picture = fields.at(pictureField);
        // A group that names a picture is left out until that picture is cached; a group without a
        // picture goes on to makeDataGroup.
        if (!picture.isEmpty() && !dbMemory->isFileCached(picture))
            continue;
        geoDGTof *object = makeDataGroup(it.key(), stationKey, fields);
        GeoMapObject *mapObject = object->mapObject();
        if (!mapObject) {
            delete object;
            continue;
        }
        // Visibility is set before the symbol reaches the map, so below zoom level 13 it does not
        // appear even briefly.
        mapObject->setVisible(shown);
        fileObject(stationObjects, it.key(), object, true);
    }
}

void OviMapWidget::subscribeLayerTags()
{
    // Taking the list empties the member, so the next build starts collecting from nothing.
    QStringList tags = std::exchange(m_layerTags, {});
    tags.removeDuplicates();
    // Tags the memory already holds a reference for need no second request, so a rebuild asks only
    // for new ones.
    tags.erase(std::remove_if(tags.begin(), tags.end(),
                              [this](const QString &tag) { return dbMemory->hasTagRef(tag); }),
               tags.end());
    if (tags.isEmpty())
        return;
    // Done before the link is checked, so cached values are restored without a connection too.
    dbMemory->restoreCachedTagValues(tags);
    TcpClient *client = link();
    if (!client)
        return;
    QMetaObject::invokeMethod(
        client, [client, tags] { client->RequestTagRefs(tags); }, Qt::QueuedConnection);
}

// Adds a station that has no object yet, by running the build for the whole layer once its picture
// is there. The position and texts passed in are not used; the build reads them from the memory.
void OviMapWidget::addRtu(QString lokRef, qreal latitude, qreal longitude, QString station,
                          QString toolTipText)
{
    Q_UNUSED(latitude)
    Q_UNUSED(longitude)
    Q_UNUSED(station)
    Q_UNUSED(toolTipText)
    if (!dbMemory || stationObjects.contains(lokRef) || !dbMemory->hasStation(lokRef))
        return;
    m_requestedFiles.clear();
    const QString mapPicture = dbMemory->station(lokRef).mapPicture();
    // A station without a map picture gets its marker at once: there is nothing to fetch.
    if (mapPicture.isEmpty() || dbMemory->isFileCached(mapPicture)) {
        pendingFiles = 0;
        QMetaObject::invokeMethod(this, &OviMapWidget::loadPicture3, Qt::QueuedConnection);
        return;
    }
    // Set before the request, so that the build waits for this one batch.
    pendingFiles = 1;
    if (requestFiles({mappicturefiles::pictureFile(mapPicture, true)}))
        return;
    // Nothing could be asked for: the station shows its marker.
    pendingFiles = 0;
    QMetaObject::invokeMethod(this, &OviMapWidget::loadPicture3, Qt::QueuedConnection);
}

// ---- Updates, blinking and layers -------------------------------------------------------

void OviMapWidget::addToUpdateList(QRectF r)
{
    if (processingMapInfo || r.x() != r.y())
        return;
    if (r.x() >= 0) {
        const QString key = QString::number(tofObject::truncated(r.x()));
        if (geoObject *object = stationObjects.value(key))
            object->refresh();
        if (m_layerWidget) {
            if (geoObject *object = rainObjects.value(key))
                object->refresh();
            if (geoObject *object = dataOkObjects.value(key))
                object->refresh();
        }
        return;
    }
    const int station = tofObject::truncated(-r.x());
    const int id = tofObject::truncated(r.width());
    if (station <= 0 || id <= 0)
        return;
    // The id as a whole number: the general number format writes 1000000 as 1e+06.
    if (geoObject *object = stationObjects.value(QStringLiteral("%1_%2").arg(station).arg(id)))
        object->refresh();
}

void OviMapWidget::blinkObjects()
{
    // Data groups blink along with the stations, as they sit in the same map.
    QList<const QMap<QString, geoObject *> *> layers{&stationObjects};
    if (m_layerWidget)
        layers << &rainObjects << &dataOkObjects;
    for (const auto *layer : qAsConst(layers)) {
        for (geoObject *object : *layer) {
            // Only objects whose blink state calls for it are redrawn, which keeps the half-second
            // tick cheap.
            if (object->toggleBlink())
                object->refresh();
        }
    }
}

// Takes the symbols of all layers off the map and builds new ones for the chosen layer alone. An
// unknown layer number leaves the map without symbols.
void OviMapWidget::switchLayer(int iLayer)
{
    if (!m_mapItem || !m_layerWidget)
        return;
    for (auto *layer : {&stationObjects, &dataOkObjects, &rainObjects}) {
        for (geoObject *object : qAsConst(*layer))
            detachMapObject(object);
    }
    QMap<QString, geoObject *> *chosen = iLayer == stationsLayer ? &stationObjects
                                         : iLayer == dataOkLayer ? &dataOkObjects
                                         : iLayer == typesLayer  ? &rainObjects
                                                                 : nullptr;
    if (chosen) {
        for (geoObject *object : qAsConst(*chosen)) {
            object->initialize();
            if (GeoMapObject *mapObject = object->mapObject())
                m_mapItem->addMapObject(mapObject);
        }
    }
    // The new symbols know nothing of the station selection, so it has to be applied again last.
    updateVisibleStations(m_layerWidget->visibleStations());
}

// A data group is matched by its own key, such as 12_3, and not by that of its station.
void OviMapWidget::updateVisibleStations(QStringList stations)
{
    if (!m_mapItem || !m_layerWidget)
        return;
    for (const auto *layer : {&stationObjects, &dataOkObjects, &rainObjects}) {
        for (auto it = layer->cbegin(); it != layer->cend(); ++it) {
            // Objects of other layers hold no map object; none is built for them here.
            if (GeoMapObject *mapObject = it.value()->mapObject())
                mapObject->setVisible(stations.contains(it.key()));
        }
    }
}

// ---- Pinpointing, tooltips, station information -----------------------------------------

void OviMapWidget::pinPointStation(qint16 lokRef)
{
    const QString key = QString::number(lokRef);
    if (!stationObjects.contains(key))
        return;
    const QMap<QString, geoObject *> *layer = &stationObjects;
    if (m_layerWidget) {
        const int active = m_layerWidget->activeLayer();
        if (active == dataOkLayer)
            layer = &dataOkObjects;
        else if (active == typesLayer)
            layer = &rainObjects;
    }
    geoObject *object = layer->value(key);
    if (!object)
        return;
    const QGeoCoordinate centre = object->coordinate();
    if (!isValidCoordinate(centre.latitude(), centre.longitude()) || !m_mapItem)
        return;
    if (!m_mapItem->viewport().contains(centre))
        moveMapCoords(centre.latitude(), centre.longitude(),
                      zoomSlider ? zoomSlider->value() : pinpointZoomLevel);
    // One enlarged copy at a time: a second call still moves the map but adds nothing.
    if (animatedPicture || animatedPixmap)
        return;
    // Read after the move, because the screen position depends on what the map shows.
    const QPointF position = m_mapItem->coordinateToScreenPosition(centre);
    if (object->mapKind() == geoObject::TofMapKind) {
        // The cast relies on the kind checked above. The copy is scaled, so the symbol on the map
        // keeps its own transform.
        const auto *picture = static_cast<const tofObject *>(object->pictureItem());
        tofObject *copy = picture ? picture->clone() : nullptr;
        if (!copy)
            return;
        const QPointF pivot((copy->xr - copy->xl) / 2, (copy->yr - copy->yl) / 2);
        copy->setPos(position);
        // Scales about the pivot. For a picture of 40 by 20 the pivot (20, 10) stays in place,
        // while (0, 0) goes to (-10, -5).
        copy->setTransform(QTransform::fromTranslate(pivot.x(), pivot.y())
                               .scale(popScale, popScale)
                               .translate(-pivot.x(), -pivot.y()));
        animatedPicture = copy;
    } else if (object->mapKind() == geoObject::MarkerMapKind) {
        auto *marker = qobject_cast<GeoMapPixmapObject *>(object->mapObject());
        if (!marker)
            return;
        auto *item = new QGraphicsPixmapItem(marker->pixmap());
        const QSizeF size = marker->pixmap().size();
        // A 32 by 32 pixmap for position (100, 80) is placed at (84, 64); enlarged about its
        // centre it covers 76 to 124 across and 56 to 104 down.
        item->setPos(position - QPointF(size.width() / 2, size.height() / 2));
        item->setTransformOriginPoint(size.width() / 2, size.height() / 2);
        item->setScale(popScale);
        animatedPixmap = item;
    } else {
        return;
    }
    scene->addItem(animatedPicture ? animatedPicture : animatedPixmap);
    // Bound to the window: a window closed meanwhile is not called.
    QTimer::singleShot(popDurationMs, this, &OviMapWidget::removeAnimatedStation);
}

// Clearing the pointers is what allows the next pinpointing. An item is taken out of its scene
// before it is deleted, since the scene owns it until then.
void OviMapWidget::removeAnimatedStation()
{
    for (QGraphicsItem **item : {&animatedPicture, &animatedPixmap}) {
        if (!*item)
            continue;
        if ((*item)->scene())
            (*item)->scene()->removeItem(*item);
        delete *item;
        *item = nullptr;
    }
}

// For 12_3 this gives title and subtitle on two lines, or DG3 if both are empty or no text is
// stored. A plain key gives number and name, and an unknown station an empty text.
QString OviMapWidget::stationToolTip(const QString &lokRef) const
{
    if (!dbMemory || lokRef.isEmpty())
        return {};
    const int underscore = lokRef.indexOf(QLatin1Char('_'));
    if (underscore > 0) {
        QString text = QStringLiteral("DG%1").arg(lokRef.mid(underscore + 1));
        const QStringList fields = lumaDataTexts.value(lokRef).split(QLatin1Char('|'));
        if (fields.size() >= groupTextFields &&
            (!fields.at(titleField).isEmpty() || !fields.at(subtitleField).isEmpty()))
            text = fields.at(titleField) + QLatin1Char('\n') + fields.at(subtitleField);
        return text;
    }
    if (!dbMemory->hasStation(lokRef))
        return {};
    const StationEntry &entry = dbMemory->station(lokRef);
    return QString::number(entry.referenceNumber()) + QLatin1Char(' ') + entry.name();
}

void OviMapWidget::showStationInfo(QString s)
{
    DisplayHost::post(mainWindow, [s](DisplayHost &host) { host.showStationInfo(s); });
}

// Returns null for an unknown key. The object stays owned by the layer and a later build may
// delete it, so the pointer must not be kept.
geoObject *OviMapWidget::getStationObjects(QString lokRef)
{
    return stationObjects.value(lokRef);
}

// Copyright (c) Vistrel developers
#include "maps/ovimapwidget.h"

#include "data/dbmemory.h"
#include "displaylinkbench.h"
#include "fakeserver.h"
#include "geomap/geomapcustomobject.h"
#include "geomap/geomappixmapobject.h"
#include "mainwindowdouble.h"
#include "maps/geodgtof.h"
#include "maps/geomarker.h"
#include "maps/geotof.h"
#include "maps/layerwidget.h"
#include "maps/qrmapwidget.h"
#include "net/tcpclient.h"
#include "pictures/tof/pictureobjectevaluator.h"
#include "pictures/tof/tofrectangle.h"
#include "shell/mainwindow.h"
#include "testtext.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QGraphicsView>
#include <QPointer>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

namespace {

/// A picture of one text showing the station's level, `side` units square.
QByteArray levelPicture(int side = 40)
{
    // arg() replaces both places of the marker in one call, so the picture and the text inside it
    // get the same bounds: with 40, XR and YR are 40 in both blocks. The XXX in the tag gives way
    // to the station number in three digits, which is why station 5 is later looked up under
    // 005.NIVEAU.
    return QStringLiteral("XL=0\r\nXR=%1\r\nYL=0\r\nYR=%1\r\n<TEXT>\r\n   XL=0\r\n   XR=%1\r\n"
                          "   YL=0\r\n   YR=%1\r\n   TEXTX=@XXX.NIVEAU\r\n<\\TEXT>\r\n")
        .arg(side)
        .toLatin1();
}

/// Counts what the layer asks of its objects.
class CountingObject : public geoObject
{
public:
    // The kind defaults to a station marker; pass DataGroupMapKind for an object that is to stand
    // under a data group key such as 5_2.
    explicit CountingObject(int kind = MarkerMapKind) { setMapKind(kind); }
    ~CountingObject() override { delete m_mapObject; }
    GeoMapObject *mapObject() override
    {
        // Built at the first request and kept, so later calls return the same pointer. A test that
        // only counts refreshes never gets this far.
        if (!m_mapObject)
            m_mapObject = new GeoMapPixmapObject(QGeoCoordinate(52, 5), QPoint(), QPixmap(4, 4));
        return m_mapObject;
    }
    // Only counts: a test sees from the number which objects an update reached, and that it
    // reached them once.
    void refresh() override { ++refreshes; }
    int refreshes = 0;
};

} // namespace

/// A map window whose layers a test reads and fills.
class LayerProbe : public OviMapWidget
{
    Q_OBJECT
public:
    using OviMapWidget::OviMapWidget;
    // Returns the map itself by reference, so a test can insert objects and take them out as well
    // as read them. Numbers other than 1 and 2 give the station layer.
    QMap<QString, geoObject *> &layer(int which)
    {
        return which == 1 ? dataOkObjects : which == 2 ? rainObjects : stationObjects;
    }
    // Reads with value(), so a missing key gives an empty string and adds no entry to the map
    // window's own table.
    QString dataText(const QString &key) const { return lumaDataTexts.value(key); }
    QTimer *blinker() const { return blinkTimer; }
};

/// The station layer of the map window: the map information and the picture files it needs,
/// the objects it builds from them, their tags, updates, blinking, layers, pinpointing and
/// tooltips.
class tst_OviMapWidgetStations : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase once, and init and cleanup around each test and each data row, so
    // no test sees the stations or cached files of the one before.
    void initTestCase();
    void init();
    void cleanup();
    void mapInformationAsksForMissingPictures();
    void picturesThatNeedFilesBuildAtTheLastEndMarker();
    void buildsMiniPicturesMarkersAndDataGroups_data();
    void buildsMiniPicturesMarkersAndDataGroups();
    void aPushRedrawsItsMarker();
    void updatesFindTheirObjectByItsRectangle();
    void aMiniPictureBlinks();
    void layersShowTheirObjects();
    void pinpointPopsTheSymbolOfTheActiveLayer();
    void tooltipsNameStationsAndDataGroups();
    void aClickOnAMarkerOpensTheStationsPicture();
    void aSecondMapInformationReplacesTheFirstBuild();

private:
    // The map becomes a child of the given parent, or of the main window when there is none. The
    // tests reach it through m_map afterwards.
    LayerProbe *makeMap(QWidget *parent = nullptr, qreal zoom = 8);
    void addStation(int number, double latitude, double longitude,
                    const QString &mapPicture = QString());
    /// The names of the files asked for so far and the end markers ("|"), in order.
    QStringList fileRequests();
    DBMemory &store() { return m_window->dataStore(); }

    // The window is declared after the server and so is destroyed before it, the same order as in
    // cleanup, because the window's client is connected to that server.
    std::unique_ptr<fake::FakeServer> m_server;
    std::unique_ptr<MainWindow> m_window;
    // A QPointer turns null when the map is deleted elsewhere, by its parent or by a test itself.
    // The delete in cleanup then does nothing instead of freeing the map twice.
    QPointer<LayerProbe> m_map;
};

void tst_OviMapWidgetStations::initTestCase()
{
    // Sends the locations QStandardPaths hands out to test directories. It has to happen before
    // the first window is made in init.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_OviMapWidgetStations::init()
{
    m_server = std::make_unique<fake::FakeServer>();
    QVERIFY(m_server->listen());
    m_window = std::make_unique<MainWindow>(QStringList{s("Vistrel")}, MainWindow::LogOn::Later);
    QVERIFY(displaylinkbench::connectLink(&m_window->client(), *m_server));
    // The cache is files that can outlive a test run. A picture left behind there would not be
    // asked for again, and the expected request lists would come out too short.
    store().clearCache();
}

void tst_OviMapWidgetStations::cleanup()
{
    // The order matters: the map holds pointers to the window's client and store, so it goes
    // first; the cache can only be cleared while the window that owns the store still exists.
    delete m_map;
    store().clearCache();
    m_window.reset();
    m_server.reset();
}

LayerProbe *tst_OviMapWidgetStations::makeMap(QWidget *parent, qreal zoom)
{
    m_map = new LayerProbe(&m_window->client(), &store(), s("offline"), false, true, 52.0, 5.0,
                           zoom, parent ? parent : m_window.get());
    m_map->resize(800, 600);
    return m_map;
}

void tst_OviMapWidgetStations::addStation(int number, double latitude, double longitude,
                                          const QString &mapPicture)
{
    // The entry follows a fixed pattern that the expectations lean on. Number 5 gives the name
    // Gemaal 5, the reference number 105 and the picture gemaal5.tof, which come back in the
    // tooltip and in the click test.
    StationEntry entry;
    entry.setNumber(QString::number(number));
    entry.setName(s("Gemaal %1").arg(number));
    entry.setReferenceNumber(number + 100);
    entry.setCoordinates(latitude, longitude);
    entry.appendToFirstList(s("gemaal%1.tof|Overzicht").arg(number));
    entry.setMapPicture(mapPicture);
    // The key is the plain number without leading zeros, the form in which station() and the map
    // records name it.
    store().setStation(QString::number(number), entry);
}

QStringList tst_OviMapWidgetStations::fileRequests()
{
    // A failed sync comes back as a list with one telling entry, so a comparison fails with that
    // text and is not mistaken for a client that asked for nothing.
    if (!displaylinkbench::sync(&m_window->client(), *m_server))
        return {s("no sync")};
    QStringList names;
    // The server's list is read from its start and not emptied, so a second call repeats the
    // earlier requests; a test that wants the new ones skips the old ones with mid().
    for (const fake::ReceivedRequest &request : m_server->requests()) {
        if (request.number == 105) {
            names << s("|");
        } else if (request.number == 103) {
            wire::FrameReader reader = request.reader();
            // Two 16-bit numbers stand before the file name. They are read and dropped, since the
            // reader takes the fields strictly in order.
            reader.readInt16();
            reader.readInt16();
            names << reader.readString();
        }
    }
    return names;
}

void tst_OviMapWidgetStations::mapInformationAsksForMissingPictures()
{
    for (int number : {5, 6, 7, 8})
        addStation(number, 52, 5);
    // Set beforehand to show that the record for station 6, whose picture field is empty, leaves
    // the existing picture name alone.
    store().station(s("6")).setMapPicture(s("OLD.TOF"));
    store().writeCachedFile(s("Q.TOF"), true, levelPicture());
    makeMap();
    // Records are split by semicolons and fields by bars: station, picture, group number,
    // latitude, longitude, name, second name, group picture, and a last field that may be absent.
    // Mixed in are a record without a group number, a station that is not in the store and a
    // record of a bare number.
    const QByteArray info = "7|p;5|p.tof|2|52.2|5.2|Inlet|Sub|grp;6|||a|b|c|d;99|zz;5;"
                            "8|q|3|52.3|5.3|Dam||dam|NL.8";
    // Here the information arrives compressed, with -1 as the first argument; the other tests pass
    // 0 with plain text.
    m_map->processMapInfo(-1, qCompress(info));

    // A station's picture name gets its extension when that is missing and is put in capitals:
    // both p and p.tof become P.TOF, and the file is asked for once although two stations use it.
    QCOMPARE(store().station(s("7")).mapPicture(), s("P.TOF"));
    QCOMPARE(store().station(s("5")).mapPicture(), s("P.TOF"));
    QCOMPARE(store().station(s("6")).mapPicture(), s("OLD.TOF"));
    // A group's picture name gets the extension too but keeps its own case, so grp becomes
    // grp.TOF. The key is the station and group number joined by an underscore.
    QCOMPARE(m_map->dataText(s("5_2")), s("52.2|5.2|Inlet|Sub|grp.TOF"));
    QCOMPARE(m_map->dataText(s("8_3")), s("52.3|5.3|Dam||dam.TOF|NL.8"));
    // The record of station 6 has texts but no group number, so nothing may be stored under a key
    // with an empty group part.
    QVERIFY(m_map->dataText(s("6_")).isEmpty());
    QCOMPARE(m_map->pendingFileCount(), 1);
    // Station pictures in record order, each followed by its groups' pictures; the cached Q.TOF
    // is not asked for; then the layer files, which are always asked for; one end marker.
    QCOMPARE(fileRequests(), QStringList({s("P.TOF"), s("grp.TOF"), s("dam.TOF"), s("rain.tof"),
                                          s("dataok.tof"), s("|")}));
}

void tst_OviMapWidgetStations::picturesThatNeedFilesBuildAtTheLastEndMarker()
{
    addStation(5, 52.1, 5.1);
    addStation(7, 52.2, 5.2);
    makeMap();
    m_map->processMapInfo(0, "5|a;7|b");
    QCOMPARE(fileRequests(), QStringList({s("A.TOF"), s("B.TOF"), s("rain.tof"),
                                          s("dataok.tof"), s("|")}));

    // The first picture needs a table. The second needs a drawing and the same table, and its
    // action names two more pictures, which are not fetched for the build.
    const QByteArray a = levelPicture() + "   OPMAAKTABEL=kleur.dvt\r\n";
    const QByteArray b = levelPicture() + "   FILENAME=plan.wmf#2\r\n   ACTION=OPEN c.TOF\r\n"
                                          "A.TOF\r\n   STRINGTABEL=kleur.dvt\r\n";
    m_map->receiveFile(s("A.TOF"), a);
    m_map->receiveFile(s("B.TOF"), b);
    // A picture that comes again asks for nothing asked for in this build.
    m_map->receiveFile(s("A.TOF"), a);
    // Three end markers are open: the one of the map information and one for each picture whose
    // arrival led to a new request.
    QCOMPARE(m_map->pendingFileCount(), 3);
    QStringList asked = fileRequests();
    // The first five entries are the four names and the marker checked above. The table is asked
    // for once, for the first picture; the second adds just its drawing, with the wmf name turned
    // into SVG and the #2 dropped.
    QCOMPARE(asked.mid(5), QStringList({s("KLEUR.DVT"), s("|"), s("PLAN.SVG"), s("|")}));

    // Each call stands for one end marker coming back. With three open, the first two must leave
    // the layer empty, and the third starts the build.
    m_map->loadPicture3();
    m_map->loadPicture3();
    QVERIFY(m_map->layer(0).isEmpty());
    m_map->loadPicture3();
    QCOMPARE(m_map->layer(0).keys(), QStringList({s("5"), s("7")}));
    QCOMPARE(m_map->layer(0).value(s("5"))->mapKind(), int(geoObject::TofMapKind));
    // The build also starts the timer that makes pictures blink, at two steps a second.
    QVERIFY(m_map->blinker() && m_map->blinker()->isActive());
    QCOMPARE(m_map->blinker()->interval(), 500);
}

void tst_OviMapWidgetStations::buildsMiniPicturesMarkersAndDataGroups_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("groupsShown");
    // The two rows lie on either side of the limit: data groups are hidden at zoom 12 and shown
    // from 13.
    QTest::newRow("zoom 12") << 12 << false;
    QTest::newRow("zoom 13") << 13 << true;
}

void tst_OviMapWidgetStations::buildsMiniPicturesMarkersAndDataGroups()
{
    QFETCH(int, zoom);
    QFETCH(bool, groupsShown);
    store().writeCachedFile(s("P.TOF"), true, levelPicture());
    store().writeCachedFile(s("EMPTY.TOF"), true, "XL=0\r\nXR=10\r\n");
    addStation(5, 52.1, 5.1, s("P.TOF"));
    addStation(6, 52.1, 5.1, s("EMPTY.TOF")); // parses to nothing: a marker
    addStation(7, 52.2, 5.2);                 // no picture: a marker
    addStation(9, 0, 0, s("P.TOF"));          // no position: nothing
    // A tag the store knows already is not subscribed again.
    store().processSubscription(s("COM.007.STAT"), s("COM.007.STAT"), s("0"));
    makeMap(nullptr, zoom);
    // The picture field of station 5 is empty, so it keeps the P.TOF set above. Group 2 of station
    // 7 lies at 0, 0, which counts as no position.
    m_map->processMapInfo(0, "5||1|52.11|5.11|Inlaat||;7||2|0|0|Nergens||");
    fileRequests();
    m_map->loadPicture3();

    // QMap sorts its string keys, hence 5, 5_1, 6, 7. Station 9 and group 7_2 are absent because
    // they have no position.
    QCOMPARE(m_map->layer(0).keys(), QStringList({s("5"), s("5_1"), s("6"), s("7")}));
    auto *picture = dynamic_cast<geoTof *>(m_map->layer(0).value(s("5")));
    QVERIFY(picture && picture->mapKind() == geoObject::TofMapKind);
    QCOMPARE(picture->name(), s("5 Gemaal 5"));
    // The rectangle is no place on the map but the object's identity: a station carries its number
    // in all four values. addToUpdateList finds the object by it again.
    QCOMPARE(picture->boundingRect(), QRectF(5, 5, 5, 5));
    QVERIFY(qobject_cast<GeoMapCustomObject *>(picture->mapObject()));
    QCOMPARE(m_map->layer(0).value(s("6"))->mapKind(), int(geoObject::MarkerMapKind));
    auto *marker = dynamic_cast<geoMarker *>(m_map->layer(0).value(s("7")));
    QVERIFY(marker);
    QCOMPARE(marker->stationNumber(), 7);
    QCOMPARE(marker->iconStyle(), m_map->iconStyle());
    auto *group = dynamic_cast<geoDGTof *>(m_map->layer(0).value(s("5_1")));
    QVERIFY(group);
    // A data group has the negative station number as its corner and the group number as its size,
    // so 5_1 gives -5, -5, 1, 1 and cannot be mixed up with a station.
    QCOMPARE(group->boundingRect(), QRectF(-5, -5, 1, 1));
    QCOMPARE(group->name(), s("5_1 Inlaat"));
    QCOMPARE(group->mapObject()->isVisible(), groupsShown);
    // The hidden data group counts as well: the zoom level changes its visibility, not whether it
    // is on the map.
    QCOMPARE(m_map->mapItem()->mapObjects().size(), 4);

    // The objects are registered under the window's source name, and the tags the store does
    // not know are subscribed in one request.
    QVERIFY(PictureObjectEvaluator::of(store()).objectsForTag(s("005.NIVEAU")).contains(picture));
    QVERIFY(
        PictureObjectEvaluator::of(store()).objectsForTag(s("COM.007.ALTVTOT")).contains(marker));
    QVERIFY(displaylinkbench::sync(&m_window->client(), *m_server));
    const auto subscriptions = m_server->requests(104);
    QCOMPARE(subscriptions.size(), 1);
    const QStringList tags = subscriptions.constFirst().reader().readStringList();
    QVERIFY(tags.contains(s("005.NIVEAU")));
    QVERIFY(tags.contains(s("007.P1RUN")));
    QVERIFY(tags.contains(s("COM.006.STAT")));
    QVERIFY(!tags.contains(s("COM.007.STAT")));
    // A set drops duplicates, so equal sizes mean that no tag was sent twice, although several
    // objects may use the same one.
    QCOMPARE(tags.size(), QSet<QString>(tags.cbegin(), tags.cend()).size());
}

void tst_OviMapWidgetStations::aPushRedrawsItsMarker()
{
    addStation(7, 52.2, 5.2);
    // The field goes by another tag at the server, so the push below names L70030 and still has to
    // reach the marker of station 7.
    store().station(s("7")).setFieldTag(s("ALTVTOT"), s("L70030"));
    store().processSubscription(QStringList{s("COM.007.ALTVTOT|L70030|0")});
    makeMap();
    m_map->setStationIconStyle(geoMarker::BalloonIcon);
    m_map->processMapInfo(0, "7|");
    fileRequests();
    m_map->loadPicture3();
    auto *marker = qobject_cast<GeoMapPixmapObject *>(m_map->layer(0).value(s("7"))->mapObject());
    QVERIFY(marker);
    // Samples one pixel of the balloon icon: grey while the value is 0, red once the push has made
    // it 1. The sampled place fits this icon style, which is why the style is set before the
    // build.
    QCOMPARE(marker->pixmap().toImage().pixelColor(5, 32), QColor(190, 190, 190));

    m_server->push({wire::FrameWriter::frame(106, QStringList{s("L70030|1|1|")})});
    // The push comes in over the connection, so the event loop has to run before the marker is
    // redrawn; the check is repeated until then.
    QTRY_COMPARE(marker->pixmap().toImage().pixelColor(5, 32), QColor(255, 0, 0));
}

void tst_OviMapWidgetStations::updatesFindTheirObjectByItsRectangle()
{
    makeMap();
    auto *status = new CountingObject;
    auto *dataOk = new CountingObject;
    auto *types = new CountingObject;
    auto *group = new CountingObject(geoObject::DataGroupMapKind);
    auto *bigGroup = new CountingObject(geoObject::DataGroupMapKind);
    // The objects go straight into the layers without a build, so the counts come from
    // addToUpdateList alone.
    m_map->layer(0).insert(s("5"), status);
    m_map->layer(1).insert(s("5"), dataOk);
    m_map->layer(2).insert(s("5"), types);
    m_map->layer(0).insert(s("5_2"), group);
    m_map->layer(0).insert(s("5_1000000"), bigGroup);

    // A station rectangle reaches key 5 on each of the three layers, but not the data groups of
    // that station.
    m_map->addToUpdateList(QRectF(5, 5, 5, 5));
    QCOMPARE((QVector<int>{status->refreshes, dataOk->refreshes, types->refreshes,
                           group->refreshes}),
             (QVector<int>{1, 1, 1, 0}));
    m_map->addToUpdateList(QRectF(-5, -5, 2, 2));
    QCOMPARE(group->refreshes, 1);
    QCOMPARE(status->refreshes, 1);
    // A million is where Qt's default formatting of a double changes to 1e+06. The key has to come
    // out as 5_1000000 all the same.
    m_map->addToUpdateList(QRectF(-5, -5, 1000000, 1000000));
    QCOMPARE(bigGroup->refreshes, 1);
    m_map->addToUpdateList(QRectF(5, 6, 5, 5)); // not an identity rectangle
    // There is no group 0 here, so nothing is refreshed. The sum of 3 below is one refresh each
    // for the station, the small group and the big one.
    m_map->addToUpdateList(QRectF(-5, -5, 0, 0));
    QCOMPARE(status->refreshes + group->refreshes + bigGroup->refreshes, 3);
}

void tst_OviMapWidgetStations::aMiniPictureBlinks()
{
    makeMap();
    auto *picture = new tofRectangle;
    picture->kind = tofObject::RectangleKind;
    picture->xr = 10;
    picture->yr = 10;
    picture->blink = true;
    auto *mini = new geoTof(&store(), m_map);
    // The picture and the position go in before initialize(), after which the map object is there
    // to be inserted and read.
    mini->setPicture(picture);
    mini->setLatitude(52);
    mini->setLongitude(5);
    mini->initialize();
    m_map->layer(0).insert(s("5"), mini);
    auto *custom = qobject_cast<GeoMapCustomObject *>(mini->mapObject());
    auto *shown = static_cast<tofObject *>(custom->graphicsItem());
    // The starting phase is read, not assumed: the test is that one step flips it and the next
    // flips it back. The steps are called directly, so no timer has to run out.
    const bool phase = shown->blinkPhase;
    m_map->blinkObjects();
    QCOMPARE(shown->blinkPhase, !phase);
    m_map->blinkObjects();
    QCOMPARE(shown->blinkPhase, phase);
}

void tst_OviMapWidgetStations::layersShowTheirObjects()
{
    // With the file in the cache, the Data Ok layer gets a picture for the station, where the
    // station layer falls back to a marker. The two types of map object tell the layers apart
    // below.
    store().writeCachedFile(s("DATAOK.TOF"), true, levelPicture(8));
    addStation(5, 52.1, 5.1);
    makeMap();
    m_map->processMapInfo(0, "5|");
    fileRequests();
    m_map->loadPicture3();
    QCOMPARE(m_map->layer(1).keys(), QStringList{s("5")});
    QCOMPARE(m_map->mapItem()->mapObjects().size(), 1);
    GeoMapObject *marker = m_map->mapItem()->mapObjects().constFirst();
    QVERIFY(qobject_cast<GeoMapPixmapObject *>(marker));

    // The chooser's button switches the layer after its click.
    m_map->layerWidget()->findChild<QRadioButton *>(s("rbDataOk"))->click();
    // One object before and one after the click, so the count alone does not prove the switch; the
    // check of the object's type does, and waits for it.
    QCOMPARE(m_map->mapItem()->mapObjects().size(), 1);
    QTRY_VERIFY(qobject_cast<GeoMapCustomObject *>(m_map->mapItem()->mapObjects().constFirst()));
    // No station type is checked in the chooser: the objects are there, hidden.
    QVERIFY(!m_map->mapItem()->mapObjects().constFirst()->isVisible());
    m_map->updateVisibleStations({s("5")});
    QVERIFY(m_map->mapItem()->mapObjects().constFirst()->isVisible());

    // No layer has this number, so the map ends up without objects.
    m_map->switchLayer(5);
    QVERIFY(m_map->mapItem()->mapObjects().isEmpty());
}

void tst_OviMapWidgetStations::pinpointPopsTheSymbolOfTheActiveLayer()
{
    store().writeCachedFile(s("DATAOK.TOF"), true, levelPicture(8));
    addStation(5, 52.1, 5.1);
    addStation(7, 52.2, 5.2);
    makeMap();
    m_map->processMapInfo(0, "5|;7|");
    fileRequests();
    m_map->loadPicture3();
    // take() removes the entry and hands back the pointer, so no dangling pointer stays in the
    // layer when the object is deleted.
    delete m_map->layer(1).take(s("7")); // station 7 has nothing on the Data Ok layer
    QGraphicsScene *scene = m_map->findChild<QGraphicsView *>()->scene();
    // The popped symbol is one extra scene item, so each check below compares with this count.
    const int items = scene->items().size();

    m_map->layerWidget()->setActiveLayer(1);
    // The layer chosen decides: station 7 exists on the station layer, but with Data Ok active
    // nothing pops.
    m_map->pinPointStation(7);
    QCOMPARE(scene->items().size(), items);
    m_map->pinPointStation(5);
    QCOMPARE(scene->items().size(), items + 1);
    const QGeoCoordinate centre = m_map->mapItem()->center();
    QVERIFY(qAbs(centre.latitude() - 52.1) < 0.01 || m_map->mapItem()->viewport().contains(
                                                         QGeoCoordinate(52.1, 5.1)));
    m_map->pinPointStation(5); // one popped symbol at a time
    QCOMPARE(scene->items().size(), items + 1);
    // The symbol takes itself away after a while; the check waits for that.
    QTRY_COMPARE(scene->items().size(), items);

    // The popped symbol of a window cleared meanwhile goes with the clearing.
    m_map->layerWidget()->setActiveLayer(0);
    m_map->pinPointStation(7);
    QCOMPARE(scene->items().size(), items + 1);
    m_map->clearMap();
    // Compared at once, without waiting, so it is the clearing that removes the symbol and not its
    // own timeout.
    QCOMPARE(scene->items().size(), items);
}

void tst_OviMapWidgetStations::tooltipsNameStationsAndDataGroups()
{
    addStation(5, 52.1, 5.1);
    makeMap();
    m_map->processMapInfo(0, "5||4|52.1|5.1|Inlet|||;5||6|52.1|5.1|Inlaat|Noord||");
    // Group 3 has no texts, so its tooltip is made from its number alone. Group 4 below lacks the
    // second name and keeps the line break.
    QCOMPARE(m_map->stationToolTip(s("5_3")), s("DG3"));
    QCOMPARE(m_map->stationToolTip(s("5_4")), s("Inlet\n"));
    QCOMPARE(m_map->stationToolTip(s("5_6")), s("Inlaat\nNoord"));
    QCOMPARE(m_map->stationToolTip(s("5")), s("105 Gemaal 5"));
    QCOMPARE(m_map->stationToolTip(s("8")), QString());
    QCOMPARE(m_map->stationToolTip(QString()), QString());
}

void tst_OviMapWidgetStations::aClickOnAMarkerOpensTheStationsPicture()
{
    // The log is declared before the host that writes to it, so it is destroyed after it.
    CallLog log;
    MainWindowDouble host(&log);
    displaylinkbench::logOn(store(), {{6, 1}});
    addStation(5, 52.0, 5.0);
    // The double is the parent here instead of the real main window, so that what the map asks of
    // its window lands in the log.
    makeMap(&host);
    m_map->showStationInfo(s("5"));
    m_map->processMapInfo(0, "5|");
    fileRequests();
    m_map->loadPicture3();
    host.resize(800, 600);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *view = m_map->findChild<QGraphicsView *>();
    // The station's place is converted from coordinates to the map item, then to the scene, then
    // to the view, since the mouse click needs a point in the viewport.
    const QPoint at = view->mapFromScene(
        m_map->mapItem()->mapToScene(m_map->mapItem()->coordinateToScreenPosition(
            QGeoCoordinate(52.0, 5.0))));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    // The station information comes first and then the picture. The name is the part before the
    // bar of the station's first list entry, in capitals, with the station number after the #.
    QTRY_COMPARE(log, QStringList({s("updateStationInfo:5"), s("OpenPicture:GEMAAL5.TOF#5")}));
    // Deleted while the host is still complete. Left to the host, the map would go in the
    // destructor of its QWidget base, when the double's own part is already gone.
    delete m_map;
}

void tst_OviMapWidgetStations::aSecondMapInformationReplacesTheFirstBuild()
{
    addStation(7, 52.2, 5.2);
    makeMap();
    // The second round repeats the same information, so a build that added to the first instead of
    // replacing it would leave two map objects.
    for (int build = 0; build < 2; ++build) {
        m_map->processMapInfo(0, "7|");
        fileRequests();
        m_map->loadPicture3();
    }
    QCOMPARE(m_map->mapItem()->mapObjects().size(), 1);
    QCOMPARE(m_map->layer(0).size(), 1);
}

// The classes with Q_OBJECT stand in this source file and not in a header, so the moc output has
// to be included below, after their definitions.
QTEST_MAIN(tst_OviMapWidgetStations)
#include "tst_ovimapwidgetstations.moc"

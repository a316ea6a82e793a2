// Copyright (c) Vistrel developers
#include "core/clock.h"
#include "geomap/geomap.h"
#include "geomap/geomappingmanager.h"
#include "geomap/geoserviceprovider.h"
#include "geomap/geotilefetcher.h"
#include "geomap/webmercator.h"
#include "geomap/wmstilesource.h"
#include "tileserver.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyleOptionGraphicsItem>
#include <QTest>

#include <cmath>

using Parameters = GeoServiceProvider::Parameters;

namespace {

// Fills "{base}" in every parameter with the test server's address.
Parameters withBase(Parameters parameters, const QString &base)
{
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
        it.value() = it.value().toString().replace(QLatin1String("{base}"), base);
    return parameters;
}

const Parameters wmsParameters{{QStringLiteral("Host"), QStringLiteral("{base}")},
                               {QStringLiteral("SLD"), QStringLiteral("geoserver/wms")},
                               {QStringLiteral("Layers"), QStringLiteral("base|roads||water")}};

// An "openstreetmap" provider's parameters: its street tiles come from under `path` on the
// test server.
Parameters streetTiles(const TileServer &server, const char *path = "")
{
    return {{QStringLiteral("OpenStreetMapTiles"),
             server.base() + QLatin1String(path) + QStringLiteral("/{z}/{x}/{y}")}};
}

// The first six tiles of the top row at zoom 3, nearest first.
QVector<GeoTileKey> sixTopTiles()
{
    constexpr int tileCount = 6;
    QVector<GeoTileKey> keys;
    for (int x = 0; x < tileCount; ++x)
        keys.append(GeoTileKey{1, 3, x, 0});
    return keys;
}

// The centre of a tile: a map no larger than a tile, centred there, shows that tile alone.
QGeoCoordinate tileCentre(int zoom, int x, int y)
{
    const double tiles = std::exp2(zoom);
    return webmercator::unproject(QPointF((x + 0.5) / tiles, (y + 0.5) / tiles));
}

QImage renderMap(GeoMap &map)
{
    QImage image(map.size().toSize(), QImage::Format_RGB32);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    option.exposedRect = map.rect();
    map.paint(&painter, &option);
    return image;
}

} // namespace

class tst_GeoServiceProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void namesItsProviders();
    void defaultParametersGiveWayToTheProvidersOwn();
    void requestsExactTileAddresses_data();
    void requestsExactTileAddresses();
    void wmsRequestsNothingItCannotPlace();
    void layerFollowsTheMapType();
    void fractionalZoomRequestsTheLevelBelow();
    void cachedTileIsNotFetchedAgain();
    void failingServerIsNotAskedInALoop();
    void downloadsAtMostTwoAtATimePerHost();
    void cutsOffATileThatDoesNotEnd();
    void tilesThatLeftTheViewAreCancelled();
    void levelBelowStandsInWhileATileLoads();
    void logsAddressesWithoutUserInformation();
};

void tst_GeoServiceProvider::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("maptest"));
    QCoreApplication::setApplicationVersion(QStringLiteral("7.2"));
}

void tst_GeoServiceProvider::namesItsProviders()
{
    const QStringList names = GeoServiceProvider::availableServiceProviders();
    QCOMPARE(names, (QStringList{QStringLiteral("nokia"), QStringLiteral("openstreetmap"),
                                 QStringLiteral("wms"), QStringLiteral("wmsTiled"),
                                 QStringLiteral("offline")}));
    // The WMS and WMTS services say that they have no address yet.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"wms\".*no usable")));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("\"wmsTiled\".*no usable")));
    for (const QString &name : names)
        QVERIFY2(GeoServiceProvider(name).mappingManager(), qPrintable(name));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Nokia")));
    const GeoServiceProvider unknown(QStringLiteral("Nokia"));
    QVERIFY(!unknown.mappingManager());
    QCOMPARE(unknown.error(), GeoServiceProvider::Error::NotSupportedError);
    QVERIFY(!unknown.errorString().isEmpty());

    const GeoServiceProvider offline(QStringLiteral("offline"));
    QCOMPARE(offline.mappingManager()->minimumZoomLevel(), 0.0);
    QCOMPARE(offline.mappingManager()->maximumZoomLevel(), 18.0);
}

void tst_GeoServiceProvider::defaultParametersGiveWayToTheProvidersOwn()
{
    TileServer server;
    GeoServiceProvider::setDefaultParameters(
        {{QStringLiteral("StreetTiles"), server.base() + QStringLiteral("/default/{z}/{x}/{y}")},
         {QStringLiteral("SatelliteTiles"), server.base() + QStringLiteral("/sat/{z}/{x}/{y}")}});
    GeoServiceProvider provider(
        QStringLiteral("nokia"),
        {{QStringLiteral("StreetTiles"), server.base() + QStringLiteral("/own/{z}/{x}/{y}")}});
    GeoServiceProvider::setDefaultParameters({});
    int requester = 0;
    provider.mappingManager()->setWantedTiles(
        &requester,
        {GeoTileKey{GeoMap::StreetMap, 1, 0, 1}, GeoTileKey{GeoMap::SatelliteMapDay, 1, 1, 1}});
    QTRY_COMPARE(server.targets().size(), 2);
    QCOMPARE(server.targets(),
             (QStringList{QStringLiteral("/own/1/0/1"), QStringLiteral("/sat/1/1/1")}));
}

void tst_GeoServiceProvider::requestsExactTileAddresses_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<Parameters>("parameters");
    QTest::addColumn<int>("mapType");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("expected");

    const Parameters nokia{
        {QStringLiteral("StreetTiles"), QStringLiteral("{base}/street/{z}/{x}/{y}.png")},
        {QStringLiteral("SatelliteTiles"), QStringLiteral("{base}/sat/{z}/{x}/{y}.jpg")},
        {QStringLiteral("TerrainTiles"), QStringLiteral("{base}/terrain/{z}/{x}/{y}")}};
    QTest::newRow("street") << QStringLiteral("nokia") << nokia << 1 << 3 << 4 << 2
                            << QStringLiteral("/street/3/4/2.png");
    QTest::newRow("satellite") << QStringLiteral("nokia") << nokia << 2 << 3 << 4 << 2
                               << QStringLiteral("/sat/3/4/2.jpg");
    QTest::newRow("terrain") << QStringLiteral("nokia") << nokia << 4 << 18 << 262143 << 0
                             << QStringLiteral("/terrain/18/262143/0");
    QTest::newRow("hybrid draws streets") << QStringLiteral("nokia") << nokia << 5 << 3 << 4 << 2
                                          << QStringLiteral("/street/3/4/2.png");
    QTest::newRow("openstreetmap")
        << QStringLiteral("openstreetmap")
        << Parameters{{QStringLiteral("OpenStreetMapTiles"),
                       QStringLiteral("{base}/osm/{z}/{x}/{y}.png?key=a+b")}}
        << 2 << 5 << 16 << 10 << QStringLiteral("/osm/5/16/10.png?key=a+b");

    const QString getMap = QStringLiteral(
        "/geoserver/wms?SERVICE=WMS&VERSION=%1&REQUEST=GetMap&LAYERS=%2&STYLES=&%3&BBOX=%4"
        "&WIDTH=256&HEIGHT=256&FORMAT=image/png&EXCEPTIONS=application/vnd.ogc.se_inimage");
    QTest::newRow("wms 1.1.1 degrees: longitude first")
        << QStringLiteral("wms") << wmsParameters << 0 << 1 << 0 << 0
        << getMap.arg(QStringLiteral("1.1.1"), QStringLiteral("base"),
                      QStringLiteral("SRS=EPSG:4326"), QStringLiteral("-180,0,0,85.05112878"));
    Parameters version130 = wmsParameters;
    version130.insert(QStringLiteral("Version"), QStringLiteral("1.3.0"));
    QTest::newRow("wms 1.3.0 degrees: latitude first")
        << QStringLiteral("wms") << version130 << 1 << 1 << 0 << 0
        << getMap.arg(QStringLiteral("1.3.0"), QStringLiteral("roads"),
                      QStringLiteral("CRS=EPSG:4326"), QStringLiteral("0,-180,85.05112878,0"));
    Parameters metres = wmsParameters;
    metres.insert(QStringLiteral("SRS"), QStringLiteral("EPSG:3857"));
    QTest::newRow("wms metres, empty layer takes the first")
        << QStringLiteral("wms") << metres << 2 << 1 << 1 << 1
        << getMap.arg(QStringLiteral("1.1.1"), QStringLiteral("base"),
                      QStringLiteral("SRS=EPSG:3857"),
                      QStringLiteral("0,-20037508.343,20037508.343,0"));
    metres.insert(QStringLiteral("SRS"), QStringLiteral("EPSG:900913"));
    metres.insert(QStringLiteral("Layers"), QStringLiteral("a&b|c d+e"));
    QTest::newRow("wms 900913, characters of the query kept apart")
        << QStringLiteral("wms") << metres << 1 << 2 << 1 << 1
        << getMap.arg(QStringLiteral("1.1.1"), QStringLiteral("c%20d%2Be"),
                      QStringLiteral("SRS=EPSG:900913"),
                      QStringLiteral("-10018754.171,0,0,10018754.171"));

    const Parameters wmts{{QStringLiteral("Host"), QStringLiteral("{base}/")},
                          {QStringLiteral("SLD"), QStringLiteral("/gwc/service/wmts")},
                          {QStringLiteral("Layers"), QStringLiteral("top|aerial")},
                          {QStringLiteral("Style"), QStringLiteral("default")},
                          {QStringLiteral("Service"), QStringLiteral("WMST")}};
    QTest::newRow("wmts")
        << QStringLiteral("wmsTiled") << wmts << 1 << 3 << 4 << 2
        << QStringLiteral(
               "/gwc/service/wmts?SERVICE=WMTS&REQUEST=GetTile&VERSION=1.0.0&LAYER=aerial"
               "&STYLE=default&FORMAT=image/png&TILEMATRIXSET=EPSG:900913"
               "&TILEMATRIX=EPSG:900913:3&TILEROW=2&TILECOL=4");
}

void tst_GeoServiceProvider::requestsExactTileAddresses()
{
    QFETCH(QString, provider);
    QFETCH(Parameters, parameters);
    QFETCH(int, mapType);
    QFETCH(int, zoom);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, expected);
    TileServer server;
    GeoServiceProvider service(provider, withBase(parameters, server.base()));
    GeoMappingManager *manager = service.mappingManager();
    QSignalSpy ready(manager, &GeoMappingManager::tileReady);
    int requester = 0;
    const GeoTileKey key{mapType, zoom, x, y};
    manager->setWantedTiles(&requester, {key});
    // The first request of a fresh network manager can take seconds on a loaded machine.
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 20000);
    QCOMPARE(server.targets(), QStringList{expected});
    QCOMPARE(server.userAgents(), QList<QByteArray>{"maptest/7.2 (map tiles)"});
    QCOMPARE(manager->cachedTile(key).pixelColor(10, 10), QColor(Qt::red));
}

void tst_GeoServiceProvider::wmsRequestsNothingItCannotPlace()
{
    Parameters parameters = withBase(wmsParameters, QStringLiteral("http://wms.example"));
    parameters.insert(QStringLiteral("BoundingBox"), QStringLiteral("3,50,8,54"));
    const WmsTileSource bounded(QStringLiteral("wms"), parameters);
    // Zoom 6: tile (33, 21) holds the Netherlands; (40, 21) lies east of the box.
    QCOMPARE(bounded.address(GeoTileKey{0, 6, 33, 21}).kind, GeoTileAddress::Kind::Network);
    QCOMPARE(bounded.address(GeoTileKey{0, 6, 40, 21}).kind, GeoTileAddress::Kind::None);
    QCOMPARE(bounded.address(GeoTileKey{0, 6, 33, 10}).kind, GeoTileAddress::Kind::None);
    QCOMPARE(bounded.address(GeoTileKey{0, 0, 0, 0}).kind, GeoTileAddress::Kind::Network);

    parameters.insert(QStringLiteral("SRS"), QStringLiteral("EPSG:28992"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("EPSG:28992")));
    const WmsTileSource foreign(QStringLiteral("wms"), parameters);
    QCOMPARE(foreign.address(GeoTileKey{0, 6, 33, 21}).kind, GeoTileAddress::Kind::None);
    QCOMPARE(foreign.address(GeoTileKey{0, 0, 0, 0}).kind, GeoTileAddress::Kind::None);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no usable")));
    parameters.insert(QStringLiteral("Host"), QStringLiteral("file:///etc"));
    parameters.insert(QStringLiteral("SRS"), QStringLiteral("EPSG:4326"));
    QCOMPARE(WmsTileSource(QStringLiteral("wms"), parameters).address({}).kind,
             GeoTileAddress::Kind::None);
}

void tst_GeoServiceProvider::layerFollowsTheMapType()
{
    TileServer server;
    GeoServiceProvider service(QStringLiteral("wms"), withBase(wmsParameters, server.base()));
    GeoMap map(service.mappingManager());
    map.resize(256, 256);
    map.setMapType(GeoMap::NoMap);
    QTRY_COMPARE(server.targets().size(), 1);
    QVERIFY(server.targets().last().contains(QLatin1String("LAYERS=base&")));
    map.setMapType(GeoMap::SatelliteMapNight);
    QTRY_COMPARE(server.targets().size(), 2);
    QVERIFY(server.targets().last().contains(QLatin1String("LAYERS=water&")));
}

void tst_GeoServiceProvider::fractionalZoomRequestsTheLevelBelow()
{
    TileServer server;
    GeoServiceProvider service(QStringLiteral("openstreetmap"), streetTiles(server));
    GeoMap map(service.mappingManager());
    map.resize(100, 100);
    map.setZoomLevel(7.9);
    map.setCenter(tileCentre(7, 65, 42));
    QTRY_COMPARE(server.targets().size(), 1);
    QCOMPARE(server.targets().first(), QStringLiteral("/7/65/42"));
}

void tst_GeoServiceProvider::cachedTileIsNotFetchedAgain()
{
    TileServer server;
    const Parameters parameters = streetTiles(server, "/cached");
    const GeoTileKey key{GeoMap::StreetMap, 4, 8, 5};
    int requester = 0;
    {
        GeoServiceProvider first(QStringLiteral("openstreetmap"), parameters);
        QSignalSpy ready(first.mappingManager(), &GeoMappingManager::tileReady);
        first.mappingManager()->setWantedTiles(&requester, {key});
        QTRY_COMPARE(ready.count(), 1);
    }
    // A new provider has nothing in memory: the tile comes from the disk cache.
    GeoServiceProvider second(QStringLiteral("openstreetmap"), parameters);
    QSignalSpy ready(second.mappingManager(), &GeoMappingManager::tileReady);
    second.mappingManager()->setWantedTiles(&requester, {key});
    QTRY_COMPARE(ready.count(), 1);
    QCOMPARE(server.targets().size(), 1);
    QVERIFY(!second.mappingManager()->cachedTile(key).isNull());
}

void tst_GeoServiceProvider::failingServerIsNotAskedInALoop()
{
    FixedClock clock(QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
    TileServer server;
    server.setMode(TileServer::Mode::Fail);
    GeoServiceProvider service(QStringLiteral("openstreetmap"), streetTiles(server, "/fail"));
    // One warning for the map's provider and one for the sentinel's, however often they fail.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("tile failed.*/fail/")));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("tile failed.*/sentinel/")));
    GeoMap map(service.mappingManager());
    map.resize(100, 100);
    map.setZoomLevel(10);
    map.setCenter(tileCentre(10, 525, 336));
    QTRY_COMPARE(server.targets().size(), 1);
    QCOMPARE(server.targets().first(), QStringLiteral("/fail/10/525/336"));

    // Panning to and fro keeps wanting the same tiles; none is asked again within the pause.
    for (int step = 0; step < 20; ++step) {
        map.pan(step % 2 ? 3 : -3, 0);
        QCoreApplication::processEvents();
    }
    GeoServiceProvider sentinel(QStringLiteral("openstreetmap"), streetTiles(server, "/sentinel"));
    int requester = 0;
    sentinel.mappingManager()->setWantedTiles(&requester, {GeoTileKey{1, 0, 0, 0}});
    QTRY_COMPARE(server.targets().size(), 2);
    QCOMPARE(server.targets().last(), QStringLiteral("/sentinel/0/0/0"));
    QCOMPARE(renderMap(map).pixelColor(50, 50), QColor(224, 224, 220));

    clock.advanceMs(GeoTileFetcher::retryPauseMs);
    map.pan(1, 0);
    QTRY_COMPARE(server.targets().size(), 3);
    QCOMPARE(server.targets().last(), QStringLiteral("/fail/10/525/336"));
}

void tst_GeoServiceProvider::cutsOffATileThatDoesNotEnd()
{
    TileServer server;
    server.setMode(TileServer::Mode::Endless);
    GeoServiceProvider service(QStringLiteral("openstreetmap"), streetTiles(server, "/endless"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("tile failed.*/endless/")));
    int requester = 0;
    service.mappingManager()->setWantedTiles(&requester, {GeoTileKey{1, 0, 0, 0}});
    QTRY_COMPARE(server.endlessStarted(), 1);
    // The client hangs up once the tile is larger than any tile can be.
    QTRY_COMPARE_WITH_TIMEOUT(server.endlessOpen(), 0, 60000);
}

void tst_GeoServiceProvider::downloadsAtMostTwoAtATimePerHost()
{
    TileServer server;
    server.setMode(TileServer::Mode::Hold);
    GeoServiceProvider service(QStringLiteral("openstreetmap"), streetTiles(server));
    GeoMappingManager *manager = service.mappingManager();
    QSignalSpy ready(manager, &GeoMappingManager::tileReady);
    int requester = 0;
    const QVector<GeoTileKey> keys = sixTopTiles();
    manager->setWantedTiles(&requester, keys);
    QTRY_COMPARE(server.waiting(), 2);
    while (ready.count() < keys.size()) {
        server.releaseHeld();
        QTRY_VERIFY(server.waiting() == 2 || ready.count() + server.waiting() == keys.size());
    }
    QCOMPARE(server.mostWaiting(), 2);
    // Nearest first: the order in which they were wanted.
    QCOMPARE(server.targets().first(), QStringLiteral("/3/0/0"));
    QCOMPARE(server.targets().size(), keys.size());
}

void tst_GeoServiceProvider::tilesThatLeftTheViewAreCancelled()
{
    TileServer server;
    server.setMode(TileServer::Mode::Hold);
    GeoServiceProvider service(QStringLiteral("openstreetmap"), streetTiles(server));
    GeoMappingManager *manager = service.mappingManager();
    int requester = 0;
    const QVector<GeoTileKey> keys = sixTopTiles();
    manager->setWantedTiles(&requester, keys);
    QTRY_COMPARE(server.waiting(), 2);

    // The map moved on: only one other tile is wanted now.
    manager->setWantedTiles(&requester, {GeoTileKey{1, 3, 7, 7}});
    QTRY_COMPARE(server.targets().size(), 3);
    QTRY_COMPARE(server.waiting(), 1); // the two running downloads were cut off
    QCOMPARE(server.targets().last(), QStringLiteral("/3/7/7"));
    QSignalSpy ready(manager, &GeoMappingManager::tileReady);
    server.releaseHeld();
    QTRY_COMPARE(ready.count(), 1);
    QCOMPARE(server.targets().size(), 3);
}

void tst_GeoServiceProvider::levelBelowStandsInWhileATileLoads()
{
    TileServer server;
    server.setTileColor(Qt::blue);
    GeoServiceProvider service(QStringLiteral("openstreetmap"), streetTiles(server, "/standin"));
    GeoMap map(service.mappingManager());
    map.resize(64, 64);
    map.setZoomLevel(5);
    map.setCenter(tileCentre(6, 33, 21));
    QSignalSpy ready(service.mappingManager(), &GeoMappingManager::tileReady);
    QTRY_COMPARE(ready.count(), 1);
    QCOMPARE(renderMap(map).pixelColor(32, 32), QColor(Qt::blue));

    server.setMode(TileServer::Mode::Hold);
    map.setZoomLevel(6);
    QTRY_COMPARE(server.waiting(), 1);
    QCOMPARE(renderMap(map).pixelColor(32, 32), QColor(Qt::blue));
    server.setTileColor(Qt::green);
    server.releaseHeld();
    QTRY_COMPARE(ready.count(), 2);
    QTRY_COMPARE(renderMap(map).pixelColor(32, 32), QColor(Qt::green));
}

namespace {
QStringList s_messages;
void collectMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    s_messages.append(message);
}
} // namespace

void tst_GeoServiceProvider::logsAddressesWithoutUserInformation()
{
    TileServer server;
    server.setMode(TileServer::Mode::Fail);
    QString address = server.base() + QStringLiteral("/{z}/{x}/{y}");
    address.replace(QLatin1String("//"), QLatin1String("//walter:s3cret@"));
    const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
    QLoggingCategory::setFilterRules(QStringLiteral("geomap.*=true"));
    {
        GeoServiceProvider service(QStringLiteral("openstreetmap"),
                                   {{QStringLiteral("OpenStreetMapTiles"), address},
                                    {QStringLiteral("mapping.proxy"),
                                     QStringLiteral("http://proxyuser:pr0xy@proxy:3128")}});
        int requester = 0;
        service.mappingManager()->setWantedTiles(&requester, {GeoTileKey{1, 2, 1, 1}});
        QTRY_COMPARE(server.targets().size(), 1);
        QTRY_VERIFY(!s_messages.filter(QStringLiteral("tile failed")).isEmpty());
    }
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    const QString all = s_messages.join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QLatin1String("127.0.0.1")), qPrintable(all));
    QVERIFY(!all.contains(QLatin1String("s3cret")));
    QVERIFY(!all.contains(QLatin1String("walter")));
    QVERIFY(!all.contains(QLatin1String("pr0xy")));
}

QTEST_MAIN(tst_GeoServiceProvider)
#include "tst_geoserviceprovider.moc"

// Copyright (c) Vistrel developers
// The operator display's Overview map on the demo server: offline tiles, navigation after the
// log-on, and the legend file the server answers.
#include "demodisplaylogon.h"
#include "demoserver.h"

#include "data/dbmemory.h"
#include "geomap/geomappixmapobject.h"
#include "maps/geoobject.h"
#include "maps/layerwidget.h"
#include "maps/mapsarea.h"
#include "maps/mapwidgetbase.h"
#include "scriptedprompter.h"
#include "shell/mainwindow.h"
#include "stations/smarttreeview.h"
#include "testtext.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

/// The Overview map on the demo server: offline tiles and navigation, and the stations on it.
class tst_DemoMap : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup();
    void theOverviewShowsOfflineTilesAndNavigates();
    void theOverviewShowsTheStationsLive();
    void aDllServerOffersItsStationTypes();

private:
    /// Logs "operator" on to a new demo server (of the DLL kind when asked) with the map
    /// settings of the ini file's [Map] section and returns the Overview map; null when it
    /// cannot.
    MapWidgetBase *logOnWithMap(const QByteArray &mapSettings, bool dllKind = false);
    /// Saves the display where VISTREL_SCREENSHOT names (the screenshot scenes).
    void saveScreenshot();

    std::unique_ptr<DemoDisplay> m_demo;
};

void tst_DemoMap::cleanup()
{
    m_demo.reset();
}

MapWidgetBase *tst_DemoMap::logOnWithMap(const QByteArray &mapSettings, bool dllKind)
{
    m_demo = std::make_unique<DemoDisplay>();
    m_demo->server.setDllKind(dllKind);
    if (!m_demo->start(s("operator"), "[Map]\nMapType=offline\n" + mapSettings))
        return nullptr;
    MainWindow &window = *m_demo->window;
    SmartTreeView::createInDock(window.dock(MainWindow::Dock::Treeview), &window.client(),
                                &window.dataStore(), &window);
    registerMapsArea(window);
    auto *map = qobject_cast<MapWidgetBase *>(window.overviewMap());
    window.resize(1280, 800);
    window.show();
    if (!map || !QTest::qWaitForWindowExposed(&window))
        return nullptr;
    window.logOnSession().logInOrOut();
    return map;
}

void tst_DemoMap::saveScreenshot()
{
    QVERIFY(saveDemoScreenshot(*m_demo->window));
}

void tst_DemoMap::theOverviewShowsOfflineTilesAndNavigates()
{
    MapWidgetBase *map =
        logOnWithMap("DefaultLatitude=52.1\nDefaultLongitude=4.6\nDefaultZoomLevel=9\n");
    QVERIFY(map);
    QCOMPARE(map->provider(), s("offline"));
    MainWindow &window = *m_demo->window;
    QTRY_VERIFY(!window.dataStore().station(s("1")).name().isEmpty());
    QVERIFY(qobject_cast<QMdiSubWindow *>(map->parentWidget()));
    QTRY_VERIFY(map->isVisible());

    // The navigation works once the operator is logged on.
    const qreal start = map->zoomLevel();
    map->zoomIn();
    QTRY_COMPARE(map->zoomLevel(), start + 1);
    qreal latitude = 0;
    qreal longitude = 0;
    int level = 0;
    QVERIFY(map->currentMapCoords(latitude, longitude, level));
    map->scrollRight();
    qreal movedLatitude = 0;
    qreal movedLongitude = 0;
    QVERIFY(map->currentMapCoords(movedLatitude, movedLongitude, level));
    QVERIFY(movedLongitude > longitude);

    // `scripts/demo-screenshot --overview` keeps a picture of the display at this moment.
    saveScreenshot();
}

void tst_DemoMap::theOverviewShowsTheStationsLive()
{
    MapWidgetBase *map = logOnWithMap("DefaultLatitude=51.777\nDefaultLongitude=4.63\n"
                                      "DefaultZoomLevel=12\nStatusIconStyle=2\n");
    QVERIFY(map);
    DemoServer &server = m_demo->server;
    // Gemaal Oosterkade shows its map picture, the others their markers.
    QTRY_VERIFY(map->getStationObjects(s("4")));
    QCOMPARE(map->getStationObjects(s("2"))->mapKind(), int(geoObject::TofMapKind));
    for (const char *key : {"1", "3", "4"})
        QCOMPARE(map->getStationObjects(s(key))->mapKind(), int(geoObject::MarkerMapKind));
    QVERIFY(map->getStationObjects(s("2_1")));

    // A station the network puts in alarm turns its balloon red.
    const QColor alarm(255, 0, 0);
    const auto bodyColour = [map](int station) {
        auto *marker = qobject_cast<GeoMapPixmapObject *>(
            map->getStationObjects(QString::number(station))->mapObject());
        return marker ? marker->pixmap().toImage().pixelColor(5, 32) : QColor();
    };
    int inAlarm = 0;
    for (int step = 0; step < 200 && inAlarm == 0; ++step) {
        server.step();
        for (const DemoNetwork::Station &station : server.network().stations()) {
            if (station.number != 2 &&
                server.network().value(QStringLiteral("COM.%1.ALTVTOT")
                                           .arg(station.number, 3, 10, QLatin1Char('0'))) != s("0"))
                inAlarm = station.number;
        }
    }
    QVERIFY(inAlarm > 0);
    QTRY_COMPARE(bodyColour(inAlarm), alarm);

    // `scripts/demo-screenshot --stations-map` keeps a picture of the display at this moment.
    saveScreenshot();
}

void tst_DemoMap::aDllServerOffersItsStationTypes()
{
    MapWidgetBase *map = logOnWithMap("DefaultLatitude=51.777\nDefaultLongitude=4.63\n"
                                      "DefaultZoomLevel=12\n",
                                      true);
    QVERIFY(map);
    auto *chooser = map->findChild<LayerWidget *>();
    QVERIFY(chooser);
    QTRY_COMPARE(chooser->typeStations().size(), 2);
    QCOMPARE(chooser->typeStations().value(s("Poldergemaal")), (QStringList{s("1"), s("2"), s("3")}));
    QCOMPARE(chooser->typeStations().value(s("Rioolgemaal")), QStringList{s("4")});
    QCOMPARE(chooser->typePicture(s("Rioolgemaal")), s("OKDKAART.tof"));
    QStringList boxes;
    for (const QCheckBox *box : chooser->findChildren<QCheckBox *>())
        boxes.append(box->text());
    QCOMPARE(boxes, (QStringList{s("Poldergemaal"), s("Rioolgemaal")}));

    // The stations take their type's label once the map has the type picture.
    QTRY_COMPARE(m_demo->window->dataStore().station(s("4")).properties().value(s("Rioolgemaal")),
                 s("RG"));
}

QTEST_MAIN(tst_DemoMap)
#include "tst_demomap.moc"

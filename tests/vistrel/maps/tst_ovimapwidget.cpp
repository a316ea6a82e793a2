// Copyright (c) Vistrel developers
#include "maps/ovimapwidget.h"

#include "data/dbmemory.h"
#include "displaylinkbench.h"
#include "fakeserver.h"
#include "geomap/geomappixmapobject.h"
#include "mainwindowdouble.h"
#include "maps/geoobject.h"
#include "maps/qrmapwidget.h"
#include "maptexts.h"
#include "net/tcpclient.h"
#include "shell/displaysettings.h"
#include "shell/logonsession.h"
#include "shell/mainwindow.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>

namespace {
/// A station object whose map object is a plain pixmap, to put on a map window.
class PinObject : public geoObject
{
public:
    explicit PinObject(int kind) { setMapKind(kind); }
    ~PinObject() override { ++s_deleted; }
    // Builds the map object on first use and then keeps returning it. Once the inherited pointer
    // has been cleared, the next call builds a new one, which the provider switch in the clearing
    // test relies on.
    GeoMapObject *mapObject() override
    {
        if (!m_mapObject)
            m_mapObject = new GeoMapPixmapObject(QGeoCoordinate(52, 5), QPoint(), QPixmap(4, 4));
        return m_mapObject;
    }
    // Static, so that the count can still be read after the objects are gone. It runs on across
    // tests, and a test that uses it must set it to 0 first.
    static int s_deleted;
};
int PinObject::s_deleted = 0;
} // namespace

/// A map window whose station layer a test fills by hand.
class StationsMap : public OviMapWidget
{
    Q_OBJECT
public:
    using OviMapWidget::OviMapWidget;
    // Both steps are needed: the entry in stationObjects lets the window find, hide and delete the
    // object, and addMapObject() puts it on the map. The window owns the object from here on, and
    // clearMap() deletes it.
    void addStation(const QString &key, geoObject *object)
    {
        stationObjects.insert(key, object);
        addMapObject(object->mapObject());
    }
    // The key is the clicked object's key, such as 12_3, and the text holds fields separated by |.
    void setDataText(const QString &key, const QString &text) { lumaDataTexts.insert(key, text); }
};

/// The Overview map window: its requests, the WMS and WMTS controls, navigation and clearing.
class tst_OviMapWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void constructionAsksForTheMapInformation();
    void wmsLayersComeFromSettingsAndTheUser_data();
    void wmsLayersComeFromSettingsAndTheUser();
    void checkedLayersMoveToTheTop_data();
    void checkedLayersMoveToTheTop();
    void applySendsTheUsersLayersOnlyWithWriteAccess();
    void wmtsLayersBeyondEightChangeNothing();
    void navigationKeepsToTheMapsLimits();
    void enablingLeavesTheShownTypeDisabled();
    void dataGroupsShowFromLevelThirteen();
    void clearMapDeletesStationObjectsWithTheirMapObjects();
    void aClickOpensTheStationsFirstPicture();
    void coordinatesAreValidWithinTheWorld_data();
    void coordinatesAreValidWithinTheWorld();

private:
    StationsMap *makeMap(const QString &provider, QWidget *parent);
    QStringList tableRows() const;
    void check(int row);

    std::unique_ptr<fake::FakeServer> m_server;
    std::unique_ptr<MainWindow> m_window;
    // A QPointer, because a test may delete the map itself. It then turns null, and the delete in
    // cleanup() does nothing.
    QPointer<StationsMap> m_map;
};

void tst_OviMapWidget::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_OviMapWidget::init()
{
    m_server = std::make_unique<fake::FakeServer>();
    QVERIFY(m_server->listen());
    // With LogOn::Later the window starts without a user, and each test that needs one logs on
    // with the privileges it wants.
    m_window = std::make_unique<MainWindow>(QStringList{QStringLiteral("Vistrel")},
                                            MainWindow::LogOn::Later);
    QVERIFY(displaylinkbench::connectLink(&m_window->client(), *m_server));
    DisplaySettings &settings = m_window->settings();
    // The settings must be filled before makeMap(), which reads them while building the map. In
    // the layer list | separates the table rows, and & joins layers that are switched together in
    // one row.
    settings.wmsDefaultLayer = QStringLiteral("base");
    settings.wmsLayers = QStringLiteral("a&b|c");
}

void tst_OviMapWidget::cleanup()
{
    // In the program a map window goes with its work-area window, before the main window's
    // store; parented to the main window directly, it would go after it.
    delete m_map;
    m_window.reset();
    m_server.reset();
}

// Builds the map at latitude 52, longitude 5 and level 8. m_map keeps track of one map, so a test
// should call this once.
StationsMap *tst_OviMapWidget::makeMap(const QString &provider, QWidget *parent)
{
    m_map = new StationsMap(&m_window->client(), &m_window->dataStore(), provider, false, true,
                            52.0, 5.0, 8.0, parent);
    // A fixed size gives the map a real viewport, on which fitting and centring depend.
    m_map->resize(800, 600);
    return m_map;
}

// Gives each layer row as its text, with a star when checked. The Apply row holds a button as cell
// widget and no item, so it is left out.
QStringList tst_OviMapWidget::tableRows() const
{
    auto *table = m_map->findChild<QTableWidget *>();
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *item = table->item(row, 0);
        if (item)
            rows << item->text() + (item->checkState() == Qt::Checked ? QStringLiteral("*") : QString());
    }
    return rows;
}

// Checking a row makes the map reorder the table, so the row numbers of later calls refer to the
// new order.
void tst_OviMapWidget::check(int row)
{
    m_map->findChild<QTableWidget *>()->item(row, 0)->setCheckState(Qt::Checked);
}

void tst_OviMapWidget::constructionAsksForTheMapInformation()
{
    makeMap(QStringLiteral("offline"), m_window.get());
    // The test calls no request function: building the window alone must have sent request 119,
    // and exactly once.
    QVERIFY(displaylinkbench::sync(&m_window->client(), *m_server));
    const auto requests = m_server->requests(119);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.constFirst().frame,
             wire::FrameWriter::frame(119, m_map->getWidgetRef(), textList({"P1RUN", "P2RUN"})));
    QCOMPARE(m_map->provider(), QStringLiteral("offline"));
    QVERIFY(m_map->mapItem());
}

// The Layers value is the base part, then the rows from the settings, with & turned into a comma:
// base, then a,b and c.
void tst_OviMapWidget::wmsLayersComeFromSettingsAndTheUser_data()
{
    QTest::addColumn<QString>("userLayers");
    QTest::addColumn<QString>("layers");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("no user list") << QString() << s("base|a,b|c") << textList({"a&b", "c"});
    // The user's x|c takes the place of the default layer and becomes x,c. The row c is checked
    // because the user has it; x gets no row, since the settings do not offer it.
    QTest::newRow("the user's list") << s("x|c") << s("x,c|a,b|c") << textList({"a&b", "c*"});
}

void tst_OviMapWidget::wmsLayersComeFromSettingsAndTheUser()
{
    QFETCH(QString, userLayers);
    QFETCH(QString, layers);
    QFETCH(QStringList, rows);
    if (!userLayers.isEmpty()) {
        // The user and the layer list must be in the store before makeMap(), because the layers
        // are worked out while the map is built.
        displaylinkbench::logOn(m_window->dataStore(), {{8, 1}});
        m_window->dataStore().user().setWmsLayers(userLayers);
    }
    makeMap(QStringLiteral("wms"), m_window.get());
    QCOMPARE(m_map->providerParameters().value(QStringLiteral("Layers")).toString(), layers);
    QCOMPARE(m_map->providerParameters().value(QStringLiteral("SRS")).toString(),
             QStringLiteral("EPSG:4326"));
    QCOMPARE(tableRows(), rows);
    QVERIFY(m_map->findChild<QPushButton *>()->parent()); // the buttons exist
}

void tst_OviMapWidget::checkedLayersMoveToTheTop_data()
{
    QTest::addColumn<QList<int>>("checks");
    QTest::addColumn<int>("uncheck");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("second row to the top") << QList<int>{1} << -1 << textList({"b*", "a", "c", "d"});
    // Checking a and then b leaves both in place. Checking d then moves it to third, below the
    // rows already checked and above c.
    QTest::newRow("below two checked") << QList<int>{0, 1, 3} << -1
                                       << textList({"a*", "b*", "d*", "c"});
    // Once unchecked, a drops below the rows that are still checked, b and c, but stays above d.
    QTest::newRow("unchecking the first of three") << QList<int>{0, 1, 2} << 0
                                                  << textList({"b*", "c*", "a", "d"});
}

void tst_OviMapWidget::checkedLayersMoveToTheTop()
{
    QFETCH(QList<int>, checks);
    QFETCH(int, uncheck);
    QFETCH(QStringList, rows);
    m_window->settings().wmsLayers = QStringLiteral("a|b|c|d");
    makeMap(QStringLiteral("wms"), m_window.get());
    // Each number is a row in the table as it stands at that moment, after the moves caused by the
    // earlier checks.
    for (int row : checks)
        check(row);
    if (uncheck >= 0)
        m_map->findChild<QTableWidget *>()->item(uncheck, 0)->setCheckState(Qt::Unchecked);
    QCOMPARE(tableRows(), rows);
}

void tst_OviMapWidget::applySendsTheUsersLayersOnlyWithWriteAccess()
{
    displaylinkbench::logOn(m_window->dataStore(), {{8, 1}});
    makeMap(QStringLiteral("wms"), m_window.get());
    auto *table = m_map->findChild<QTableWidget *>();
    QCOMPARE(table->rowCount(), 2); // read only: no Apply row

    displaylinkbench::logOn(m_window->dataStore(), {{8, 3}});
    // The privilege is read when the table is built, so setting the same provider again is what
    // brings up the Apply row. The table widget itself stays the same, so the pointer remains
    // valid.
    m_map->setMapProvider(QStringLiteral("wms"));
    QCOMPARE(table->rowCount(), 3);
    // Row 1 is c. Checking it moves it to the top, and it becomes the whole of the user's list.
    check(1);
    // Apply sits under the two layer rows, at row 2.
    auto *apply = qobject_cast<QPushButton *>(table->cellWidget(2, 0));
    QVERIFY(apply);
    apply->click();
    QVERIFY(displaylinkbench::sync(&m_window->client(), *m_server));
    const auto requests = m_server->requests(172);
    QCOMPARE(requests.size(), 1);
    // The reader moves forward with each call, so the fields must be read in the order sent: the
    // reference, the 16-bit number, then the string.
    wire::FrameReader reader = requests.constFirst().reader();
    const qint16 reference = reader.readInt16();
    QCOMPARE(m_window->dataStore().user().wmsLayers(), QStringLiteral("c"));
    // The request carries the log-on session's reference and not that of the map window.
    QCOMPARE(reference, m_window->logOnSession().widgetRef());
    QCOMPARE(reader.readUInt16(), quint16(2)); // the user's own record
    QVERIFY(!reader.readString().isEmpty());   // enciphered anew each time
    // The map is built again on the user's layers.
    QCOMPARE(m_map->providerParameters().value(QStringLiteral("Layers")).toString(),
             QStringLiteral("c|a,b|c"));
    // Applying also closes the list of layers.
    QVERIFY(table->isHidden());
}

void tst_OviMapWidget::wmtsLayersBeyondEightChangeNothing()
{
    // Nine layers, one more than the map takes: the box offers them all, but index 7 is the last
    // one that changes the map type.
    m_window->settings().wmstLayers = QStringLiteral("l0|l1|l2|l3|l4|l5|l6|l7|l8");
    makeMap(QStringLiteral("wmsTiled"), m_window.get());
    auto *combo = m_map->findChild<QComboBox *>();
    QCOMPARE(combo->count(), 9);
    QCOMPARE(m_map->providerParameters().value(QStringLiteral("TileMatrixSet")).toString(),
             QStringLiteral("EPSG:900913"));
    combo->setCurrentIndex(7);
    QCOMPARE(int(m_map->mapItem()->mapType()), 7);
    combo->setCurrentIndex(8);
    // Choosing the ninth layer leaves the map on type 7, the type chosen before it.
    QCOMPARE(int(m_map->mapItem()->mapType()), 7);
}

void tst_OviMapWidget::navigationKeepsToTheMapsLimits()
{
    makeMap(QStringLiteral("offline"), m_window.get());
    auto *slider = m_map->findChild<QSlider *>();
    // The slider has whole steps while the map's level is fractional: 7.5 is rounded up to 8 and
    // 7.49 down to 7.
    m_map->mapZoomLevelChanged(7.5);
    QCOMPARE(slider->value(), 8);
    m_map->mapZoomLevelChanged(7.49);
    QCOMPARE(slider->value(), 7);
    m_map->setZoomLevel(18);
    // 18 and 0 are the ends of the range, and a step beyond either leaves the level as it is.
    m_map->zoomIn();
    QCOMPARE(m_map->zoomLevel(), 18.0);
    m_map->setZoomLevel(0);
    m_map->zoomOut();
    QCOMPARE(m_map->zoomLevel(), 0.0);

    // The arguments are two corners, each as latitude and longitude. The checks use the other two,
    // north-west (53, 4) and south-east (52, 5), which together span the same rectangle.
    m_map->fitInViewport(52, 4, 53, 5);
    const QGeoRectangle shown = m_map->mapItem()->viewport();
    QVERIFY(shown.contains(QGeoCoordinate(53, 4)));
    QVERIFY(shown.contains(QGeoCoordinate(52, 5)));

    qreal latitude = 0;
    qreal longitude = 0;
    int zoom = 0;
    m_map->moveMapCoords(51.5, 4.25, 10);
    // The position comes back through the three reference arguments, and the return value says
    // whether they were filled.
    QVERIFY(m_map->currentMapCoords(latitude, longitude, zoom));
    QCOMPARE(zoom, 10);
    QVERIFY(qAbs(latitude - 51.5) < 0.01 && qAbs(longitude - 4.25) < 0.01);
}

void tst_OviMapWidget::enablingLeavesTheShownTypeDisabled()
{
    makeMap(QStringLiteral("nokia"), m_window.get());
    QPushButton *street = nullptr;
    QPushButton *satellite = nullptr;
    QPushButton *terrain = nullptr;
    // The buttons are told apart by their labels, so a change of label breaks this search.
    for (QPushButton *button : m_map->findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String("Street"))
            street = button;
        else if (button->text() == QLatin1String("Satellite"))
            satellite = button;
        else if (button->text() == QLatin1String("Terrain"))
            terrain = button;
    }
    QVERIFY(street && satellite && terrain);
    QVERIFY(!street->isEnabled()); // street map at first
    // Terrain becomes the shown type. Switching navigation back on must leave that button disabled
    // and not Street, which was disabled at the start.
    m_map->terrainMap();
    m_map->enableNavigation(false);
    QVERIFY(!street->isEnabled() && !satellite->isEnabled() && !terrain->isEnabled());
    QVERIFY(!m_map->mapItem()->isNavigationEnabled());
    m_map->enableNavigation(true);
    QVERIFY(street->isEnabled() && satellite->isEnabled() && !terrain->isEnabled());
    QVERIFY(m_map->mapItem()->isNavigationEnabled());
}

void tst_OviMapWidget::dataGroupsShowFromLevelThirteen()
{
    makeMap(QStringLiteral("offline"), m_window.get());
    auto *group = new PinObject(geoObject::DataGroupMapKind);
    // A data group has a negative key, which keeps it apart from the stations' own numbers.
    m_map->addStation(QStringLiteral("-5"), group);
    // The slot is called directly, so 12 and 13 test the two sides of the limit without moving the
    // slider.
    m_map->sliderValueChanged(12);
    QVERIFY(!group->mapObject()->isVisible());
    m_map->sliderValueChanged(13);
    QVERIFY(group->mapObject()->isVisible());
}

void tst_OviMapWidget::clearMapDeletesStationObjectsWithTheirMapObjects()
{
    makeMap(QStringLiteral("offline"), m_window.get());
    // Pins deleted in earlier tests have been counted too, so the count starts again here.
    PinObject::s_deleted = 0;
    auto *station = new PinObject(geoObject::MarkerMapKind);
    m_map->addStation(QStringLiteral("5"), station);
    // The QPointer turns null when the map object is deleted, which shows its end without touching
    // freed memory.
    QPointer<GeoMapObject> mapObject = station->mapObject();
    // A provider switch builds new map objects; the old ones go.
    m_map->setMapProvider(QStringLiteral("openstreetmap"));
    QVERIFY(!mapObject);
    // The new map item already holds the station, so the switch has put it back without
    // addStation() being called again.
    QCOMPARE(m_map->mapItem()->mapObjects().size(), 1);
    // Fetched again because the earlier object died with the switch. clearMap() must delete this
    // one together with its station.
    mapObject = station->mapObject();
    m_map->clearMap();
    QCOMPARE(PinObject::s_deleted, 1);
    QVERIFY(!mapObject);
    QVERIFY(m_map->mapItem()->mapObjects().isEmpty());
    QCOMPARE(m_map->sourceName(), QStringLiteral("Mapwidget"));
}

void tst_OviMapWidget::aClickOpensTheStationsFirstPicture()
{
    // Declared before the host that writes to it, so the log outlives the host.
    CallLog log;
    MainWindowDouble host(&log);
    makeMap(QStringLiteral("offline"), &host);
    DBMemory &store = m_window->dataStore();
    displaylinkbench::logOn(store, {{6, 1}});
    StationEntry entry;
    entry.setNumber(QStringLiteral("12"));
    entry.setName(QStringLiteral("Noord"));
    // The entry is a file name and a title separated by |. The click opens the file in capitals
    // with the station number behind it, NOORD.TOF#12.
    entry.appendToFirstList(QStringLiteral("noord.tof|Pompen"));
    store.setStation(QStringLiteral("12"), entry);
    // This text belongs to 12_3. The click below is on 12_7, which has none, and so falls back to
    // station 12's first picture.
    m_map->setDataText(QStringLiteral("12_3"), QStringLiteral("0|1|Neerslag|3|4|NL.123"));
    m_map->stationClicked(QStringLiteral("12_7")); // no data text: the station's picture
    m_map->stationClicked(QStringLiteral("12"));
    m_map->stationClicked(QStringLiteral("99"));
    // Three clicks give two entries, because station 99 is not in the store and opens nothing.
    QTRY_COMPARE(log, textList({"OpenPicture:NOORD.TOF#12", "OpenPicture:NOORD.TOF#12"}));

    // A press on a station object of the map item reaches the window after the press.
    QRMapWidget *item = m_map->mapItem();
    item->resize(200, 200);
    // A filled 20 by 20 symbol with offset -10, -10 lies centred on the map's middle, so the press
    // there hits it.
    QPixmap symbol(20, 20);
    symbol.fill(Qt::red);
    GeoMapPixmapObject marker(item->center(), QPoint(-10, -10), symbol);
    // The press finds its station through the object's name, which starts with the station number.
    marker.setObjectName(QStringLiteral("12 Noord"));
    item->addMapObject(&marker);
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setPos(item->coordinateToScreenPosition(item->center()));
    press.setButton(Qt::LeftButton);
    item->scene()->sendEvent(item, &press);
    // Still two entries directly after the press: the click is passed on later, so that opening a
    // picture cannot interfere with the press being handled.
    QCOMPARE(log.size(), 2);
    QTRY_COMPARE(log.size(), 3);
    QCOMPARE(log.last(), QStringLiteral("OpenPicture:NOORD.TOF#12"));
    // The marker is a local variable and must leave the map item before it goes out of scope.
    item->removeMapObject(&marker);

    store.user().setPrivilege(6, 0); // held at no level
    m_map->stationClicked(QStringLiteral("12"));
    // The round trip to the server gives a delayed call time to arrive before the log is checked.
    QVERIFY(displaylinkbench::sync(&m_window->client(), *m_server));
    QCOMPARE(log.size(), 3);
    // The host is the map's parent and ends with this function, so the map is deleted first, while
    // the host, store and client still exist.
    delete m_map;
}

// A coordinate of exactly 0 counts as not filled in, even when the other one is good. The outer
// limits belong to the valid range: 90 and -180 pass, 90.0001 does not.
void tst_OviMapWidget::coordinatesAreValidWithinTheWorld_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<bool>("valid");
    QTest::newRow("latitude 0") << 0.0 << 5.0 << false;
    QTest::newRow("longitude 0") << 5.0 << 0.0 << false;
    QTest::newRow("corner") << 90.0 << -180.0 << true;
    QTest::newRow("beyond the pole") << 90.0001 << 5.0 << false;
}

void tst_OviMapWidget::coordinatesAreValidWithinTheWorld()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(bool, valid);
    QCOMPARE(MapWidgetBase::isValidCoordinate(latitude, longitude), valid);
}

QTEST_MAIN(tst_OviMapWidget)
#include "tst_ovimapwidget.moc"

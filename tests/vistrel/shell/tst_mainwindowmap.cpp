// Copyright (c) Vistrel developers
#include "shell/mainwindow.h"

#include "data/dbmemory.h"
#include "shell/displaysettings.h"
#include "shell/logonsession.h"
#include "recordingmap.h"
#include "testtext.h"
#include "workingfolder.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

/// The main window drives the overview map through its handle.
class tst_MainWindowMap : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void theMapTakesTheOverviewTab();
    void logOnAndLogOffReachTheMap();
    void aTreeWithoutUserPositionFramesTheStations();
    void moveRequestsKeepTheSlidersLevel();
    void theSettingsAndTheViewReachTheMap();
    void aClosedMapGivesItsTilesBack();

private:
    void addStation(int number, double latitude, double longitude);

    std::unique_ptr<WorkingFolder> m_folder;
    // Declared after the folder, so even without cleanup() the window would be destroyed first.
    std::unique_ptr<MainWindow> m_window;
    // Not deleted here: the window shows the map as the widget of its overview tab, and init()
    // stores a new one for each test.
    RecordingMap *m_map = nullptr;
};

void tst_MainWindowMap::initTestCase()
{
    // Test mode sends the standard paths to separate locations, which keeps the user's own
    // settings out of the tests.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_MainWindowMap::init()
{
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->isEntered());
    m_window = std::make_unique<MainWindow>(QStringList{QStringLiteral("Vistrel")},
                                            MainWindow::LogOn::Later);
    // Set before the map is handed over, because setOverviewMap() passes the current style on at
    // once: the first test expects setStationIconStyle:2 as the sole call.
    m_window->settings().statusIconStyle = 2;
    m_map = new RecordingMap;
    m_window->setOverviewMap(m_map);
}

void tst_MainWindowMap::cleanup()
{
    m_window.reset();
    m_folder.reset();
}

void tst_MainWindowMap::addStation(int number, double latitude, double longitude)
{
    StationEntry entry;
    entry.setNumber(QString::number(number));
    entry.setName(QStringLiteral("S%1").arg(number));
    entry.setCoordinates(latitude, longitude);
    // The store key is the same plain decimal text as the entry's number, without leading zeros.
    m_window->dataStore().setStation(QString::number(number), entry);
}

void tst_MainWindowMap::theMapTakesTheOverviewTab()
{
    // QCOMPARE needs both sides to be of one type, hence the cast to QWidget.
    QCOMPARE(m_window->overviewMap(), static_cast<QWidget *>(m_map));
    const auto tabs = m_window->mdiArea()->subWindowList();
    QCOMPARE(tabs.size(), 1);
    QCOMPARE(tabs.constFirst()->widget(), static_cast<QWidget *>(m_map));
    QCOMPARE(m_map->calls, QStringList{s("setStationIconStyle:2")});
}

void tst_MainWindowMap::logOnAndLogOffReachTheMap()
{
    m_map->calls.clear();
    UserRecord &user = m_window->dataStore().user();
    user.setId(5);
    user.setUserLevel(2);
    user.setPrivilege(8, 0); // held at no level: no navigation
    user.setLatitude(52.25);
    user.setLongitude(4.75);
    user.setZoomLevel(10);
    m_window->settings().mapType = QStringLiteral("WMS");
    emit m_window->logOnSession().loggedOn();
    // Waits for the count first, since the calls need not all have been made when the signal
    // returns; the comparison below then also fixes their order. The map type WMS arrives in lower
    // case.
    QTRY_COMPARE(m_map->calls.size(), 4);
    QCOMPARE(m_map->calls,
             (QStringList{s("setServerLink:link"), s("enableNavigation:false"),
                          s("setMapProvider:wms"), s("moveMapCoords:52.25,4.75,10")}));

    m_map->calls.clear();
    emit m_window->logOnSession().loggedOff();
    // The map has to lose its server link before it is cleared. A missing clearMap gives -1 and
    // fails the second check as well.
    const int unlinked = m_map->calls.indexOf(s("setServerLink:null"));
    QVERIFY(unlinked >= 0);
    QVERIFY(m_map->calls.indexOf(s("clearMap")) > unlinked);
}

void tst_MainWindowMap::aTreeWithoutUserPositionFramesTheStations()
{
    addStation(1, 52.0, 4.0);
    addStation(2, 53.0, 6.0);
    // Were this station counted, the frame would start at latitude 0. Stations 1 and 2 alone give
    // the box 52,4 to 53,6.
    addStation(3, 0.0, 5.0); // no position
    m_map->calls.clear();
    static_cast<DisplayHost &>(*m_window).treeBuilt();
    QTRY_VERIFY(m_map->calls.contains(s("buildStationLayer")));
    QVERIFY(m_map->calls.contains(s("fitInViewport:52,4,53,6")));
    QVERIFY(m_map->calls.contains(s("mapZoomLevelChanged:9")));

    m_map->calls.clear();
    // With a position of the user's own the station layer is still built, but the exact comparison
    // allows no framing and no zoom call.
    m_window->dataStore().user().setLatitude(51);
    m_window->dataStore().user().setLongitude(4);
    static_cast<DisplayHost &>(*m_window).treeBuilt();
    QTRY_COMPARE(m_map->calls, QStringList{s("buildStationLayer")});
}

void tst_MainWindowMap::moveRequestsKeepTheSlidersLevel()
{
    m_map->calls.clear();
    // The level 65535 reaches the map as 11, while the 7 of the next call passes unchanged.
    m_window->moveMapCoords(52, 5, 65535);
    m_window->moveMapCoords(52, 5, 7);
    static_cast<DisplayHost &>(*m_window).pinPointStation(12);
    static_cast<DisplayHost &>(*m_window).ensureMapVisible(51, 3, 53, 7);
    QCOMPARE(m_map->calls, (QStringList{s("moveMapCoords:52,5,11"), s("moveMapCoords:52,5,7"),
                                        s("pinPointStation:12"), s("fitInViewport:51,3,53,7")}));
}

void tst_MainWindowMap::theSettingsAndTheViewReachTheMap()
{
    // Zeroes to begin with, so the values compared below can only come from the call.
    double latitude = 0;
    double longitude = 0;
    int zoom = 0;
    QVERIFY(m_window->currentMapCoords(&latitude, &longitude, &zoom));
    QCOMPARE(latitude, 52.5);
    QCOMPARE(zoom, 12);

    m_map->calls.clear();
    const QString ini = m_folder->filePath(QStringLiteral("other.ini"));
    {
        // The inner scope matters: QSettings writes its file when it is destroyed, which must
        // happen before setConfiguration() reads it.
        QSettings file(ini, QSettings::IniFormat);
        file.setValue(QStringLiteral("Map/DefaultLatitude"), QStringLiteral("51.5"));
        file.setValue(QStringLiteral("Map/DefaultLongitude"), QStringLiteral("4.25"));
        file.setValue(QStringLiteral("Map/DefaultZoomLevel"), 9);
        file.setValue(QStringLiteral("Map/StatusIconStyle"), 1);
    }
    m_window->setConfiguration(ini);
    QTRY_COMPARE(m_map->calls, (QStringList{s("setDefaultMapCoords:51.5,4.25,9"),
                                           s("setStationIconStyle:1")}));
}

void tst_MainWindowMap::aClosedMapGivesItsTilesBack()
{
    // Reset so that the count covers the closing alone. The counter is a member of the map, so the
    // map object must outlive the closing of its tab up to the last check.
    m_map->releases = 0;
    m_window->closeAllSubWindows();
    QVERIFY(m_window->mdiArea()->subWindowList().isEmpty());
    QCOMPARE(m_map->releases, 1);
}

QTEST_MAIN(tst_MainWindowMap)
#include "tst_mainwindowmap.moc"

// Copyright (c) Vistrel developers
#include "maps/mapgadget.h"

#include "data/dbmemory.h"
#include "maps/ovimapwidget.h"
#include "maps/qrmapwidget.h"
#include "testtext.h"

#include <QStandardPaths>
#include <QTest>

/// The station position gadget: the selected station on a small map, the view fitted to it
/// and two levels out.
class tst_MapGadget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void showsTheSelectedStationOnce();
    void aFitEndsTwoLevelsOut();
    void aStationWithoutPositionLeavesTheView();
    void aStationTheStoreLacksLeavesTheView();

private:
    // Coordinates of 0, 0 make a station without a position.
    void addStation(int number, double latitude, double longitude);
    // Reads the centre from the inner map item, so the gadget must have built one.
    QGeoCoordinate centre(MapGadget &gadget) const { return gadget.mapWidget()->mapItem()->center(); }

    std::unique_ptr<DBMemory> m_store;
};

void tst_MapGadget::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_MapGadget::init()
{
    // Each test starts with a new store and a cleared cache, so that it works with the stations it
    // adds itself.
    m_store = std::make_unique<DBMemory>();
    m_store->clearCache();
}

void tst_MapGadget::addStation(int number, double latitude, double longitude)
{
    StationEntry entry;
    entry.setNumber(QString::number(number));
    entry.setName(s("Gemaal %1").arg(number));
    entry.setCoordinates(latitude, longitude);
    m_store->setStation(QString::number(number), entry);
}

void tst_MapGadget::showsTheSelectedStationOnce()
{
    addStation(12, 52.3, 5.4);
    // The store holds station 12 and not 3, so the gadget takes over a number it has no entry for.
    MapGadget gadget(nullptr, m_store.get(), s("3"));
    QVERIFY(gadget.mapWidget()->mapItem());
    QCOMPARE(gadget.currentStation(), s("3"));
    QCOMPARE(gadget.minimumSize(), QSize(128, 128));
    QVERIFY(gadget.mapWidget()->sourceName() != s("Mapwidget"));
    // Built with its station, the gadget keeps the start view.
    QVERIFY(qAbs(centre(gadget).latitude() - MapGadget::startLatitude) < 1e-6);

    gadget.updateStationInfo(s("12"));
    QVERIFY(qAbs(centre(gadget).latitude() - 52.3) < 1e-3);
    QVERIFY(qAbs(centre(gadget).longitude() - 5.4) < 1e-3);
    // The station's object appears after the event loop has run, whereas the view has already
    // moved when updateStationInfo() returns.
    QTRY_VERIFY(gadget.mapWidget()->getStationObjects(s("12")));

    // The view is moved away by hand so that a second fit would show. Selecting 12 again, or the
    // same number written as 012, must leave it at 51.0.
    gadget.mapWidget()->moveMapCoords(51.0, 4.0, 6);
    gadget.updateStationInfo(s("12"));
    gadget.updateStationInfo(s("012"));
    QVERIFY(qAbs(centre(gadget).latitude() - 51.0) < 1e-6);
    QVERIFY(gadget.mapWidget()->getStationObjects(s("12")));
}

// A single point has no extent, so the fit goes to the map's maximum and zoomOutLevels is then
// subtracted: a maximum of 18, for example, would end at 16.
void tst_MapGadget::aFitEndsTwoLevelsOut()
{
    addStation(12, 52.3, 5.4);
    MapGadget gadget(nullptr, m_store.get(), QString());
    QRMapWidget *map = gadget.mapWidget()->mapItem();
    gadget.updateStationInfo(s("12"));
    // One point fits at the highest level.
    QCOMPARE(map->zoomLevel(), map->maximumZoomLevel() - MapGadget::zoomOutLevels);
}

void tst_MapGadget::aStationWithoutPositionLeavesTheView()
{
    // Latitude and longitude 0 count as no position. Without that rule the gadget would fit the
    // view to a point in the ocean.
    addStation(4, 0, 0);
    MapGadget gadget(nullptr, m_store.get(), QString());
    gadget.mapWidget()->moveMapCoords(51.5, 4.5, 9);
    gadget.updateStationInfo(s("4"));
    QVERIFY(qAbs(centre(gadget).latitude() - 51.5) < 1e-6);
    QCOMPARE(gadget.mapWidget()->mapItem()->zoomLevel(), 9.0);
    // The selection changes even though the view does not.
    QCOMPARE(gadget.currentStation(), s("4"));
}

void tst_MapGadget::aStationTheStoreLacksLeavesTheView()
{
    addStation(12, 52.3, 5.4);
    MapGadget gadget(nullptr, m_store.get(), QString());
    gadget.updateStationInfo(s("12"));
    QTRY_VERIFY(gadget.mapWidget()->getStationObjects(s("12")));
    // Taken after the fit to station 12, to compare with the view once an unknown station is
    // chosen.
    const QGeoCoordinate before = centre(gadget);
    gadget.updateStationInfo(s("77"));
    // The old station's object must be gone as soon as the call returns, so that the map does not
    // show a station that is no longer selected.
    QVERIFY(!gadget.mapWidget()->getStationObjects(s("12")));
    QVERIFY(qAbs(centre(gadget).latitude() - before.latitude()) < 1e-6);
}

QTEST_MAIN(tst_MapGadget)
#include "tst_mapgadget.moc"

// Copyright (c) Vistrel developers
#include "maps/geodgtof.h"
#include "maps/geotof.h"

#include "data/dbmemory.h"
#include "geomap/geomapcustomobject.h"
#include "geomap/geomappixmapobject.h"
#include "maps/mapsresources.h"
#include "pictures/tof/tofrectangle.h"
#include "testtext.h"

#include <QPixmap>
#include <QStandardPaths>
#include <QTest>

namespace {

// The picture is built on the heap without a parent, and the tests pass it straight to
// setPicture(). Kind, xr and yr are filled in here; the other edges keep what the constructor gave
// them.
tofObject *squarePicture(float side)
{
    auto *square = new tofRectangle;
    square->kind = tofObject::RectangleKind;
    square->xr = side;
    square->yr = side;
    return square;
}

// %1 stands at both the opening and the closing tag, so one name fills both. fileLine brings its
// own indent and line end, so an empty one drops the FILENAME line without leaving a blank line.
// The coordinates and the scale must match the values set in writesTheMiniPictureBlocks().
QString miniBlock(const char *name, const char *fileLine)
{
    return s("<%1>\r\n   GEOXC=52.500000\r\n   GEOYC=-4.250000\r\n%2   LAYER=32768\r\n"
             "   SCHAAL=12.5\r\n<\\%1>\r\n")
        .arg(s(name), s(fileLine));
}

} // namespace

/// Mini pictures on the map: the station's picture as a clone on a map object, the data
/// group's icon, scaling, blinking and their text blocks.
class tst_geoTof : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void writesTheMiniPictureBlocks_data();
    void writesTheMiniPictureBlocks();
    void showsAClonedPictureAtItsPosition();
    void aRebuildKeepsTheFirstBuildsSize();
    void blinksOnlyWithAMapObject();
    void aDataGroupWithoutPictureShowsTheNeutralIcon();
    void aDataGroupReportsStationAndId();
};

void tst_geoTof::initTestCase()
{
    // In test mode QStandardPaths points to separate test directories, so a run does not touch the
    // user's own files.
    QStandardPaths::setTestModeEnabled(true);
    mapsresources::init();
}

void tst_geoTof::writesTheMiniPictureBlocks_data()
{
    QTest::addColumn<bool>("dataGroup");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("block");
    // Number 0 means no number: the file line ends at .tof, where number 3 adds #3.
    QTest::newRow("picture without number")
        << false << s("GEMAAL") << 0 << miniBlock("MINITOF", "   FILENAME=GEMAAL.tof\r\n");
    QTest::newRow("picture number 3")
        << false << s("GEMAAL") << 3 << miniBlock("MINITOF", "   FILENAME=GEMAAL.tof#3\r\n");
    // A plain picture without a name still writes its file line, with the bare extension. A data
    // group without a name leaves the line out, as the last row expects.
    QTest::newRow("picture without name")
        << false << QString() << 0 << miniBlock("MINITOF", "   FILENAME=.tof\r\n");
    QTest::newRow("a name ending in .tof gets it twice")
        << false << s("a.tof") << 0 << miniBlock("MINITOF", "   FILENAME=a.tof.tof\r\n");
    QTest::newRow("data group") << true << s("GRP") << 4
                                << miniBlock("MINIDGTOF", "   FILENAME=GRP.tof#4\r\n");
    QTest::newRow("data group without name") << true << QString() << 4
                                             << miniBlock("MINIDGTOF", "");
}

void tst_geoTof::writesTheMiniPictureBlocks()
{
    QFETCH(bool, dataGroup);
    QFETCH(QString, fileName);
    QFETCH(int, number);
    QFETCH(QString, block);
    // One body checks both classes through the base pointer, so the MINIDGTOF rows depend on the
    // object's real type and not on the pointer's.
    std::unique_ptr<geoTof> object(dataGroup ? new geoDGTof : new geoTof);
    object->fileName = fileName;
    object->setPictureNumber(number);
    // 52.5, -4.25 and 12.5 are exact in binary, so the expected text holds no rounding. The
    // latitude ends up in GEOXC and the longitude in GEOYC.
    object->setLatitude(52.5);
    object->setLongitude(-4.25);
    object->setScale(12.5f);
    QCOMPARE(object->toText(), block);
}

void tst_geoTof::showsAClonedPictureAtItsPosition()
{
    DBMemory store;
    geoTof object(&store, nullptr);
    QCOMPARE(object.kind, int(tofObject::MapPictureKind));
    object.initialize();
    QVERIFY(!object.mapObject()); // nothing without a picture
    object.setPicture(squarePicture(40));
    object.setName(s("5 Gemaal"));
    object.setSize(5);
    object.setLatitude(52);
    object.setLongitude(5);
    // Called a second time, now that there is a picture: the first call left no map object behind.
    object.initialize();
    auto *custom = qobject_cast<GeoMapCustomObject *>(object.mapObject());
    QVERIFY(custom);
    QVERIFY(custom->graphicsItem());
    // The map object must show a clone and not the picture's own item, because the two are scaled
    // separately.
    QVERIFY(custom->graphicsItem() != object.pictureItem());
    QCOMPARE(custom->coordinate(), QGeoCoordinate(52, 5));
    QCOMPARE(custom->objectName(), s("5 Gemaal"));
    QCOMPARE(object.boundingRect(), QRectF(5, 5, 5, 5));

    // Taken off the map, the map object no longer shows the clone, which stays alive.
    object.setMapObject(nullptr);
    QVERIFY(!custom->graphicsItem());
    // The picture object has let go of the map object, so the test deletes it itself.
    delete custom;
}

void tst_geoTof::aRebuildKeepsTheFirstBuildsSize()
{
    geoTof object;
    object.setPicture(squarePicture(40));
    object.setScale(50);
    object.initialize();
    // Maps the 40 wide square through the item's whole scene transform, so the result includes
    // scaling by setScale() as well as by the build: 40 at a factor of 0.25 gives 10.
    const auto side = [&object] {
        return object.pictureItem()->sceneTransform().mapRect(QRectF(0, 0, 40, 40)).width();
    };
    QCOMPARE(side(), 10.0); // a half at setScale, a half again at the first build
    // If each build scaled the picture again, the side would shrink from 10 to 5 and then to 2.5.
    object.initialize();
    object.initialize();
    QCOMPARE(side(), 10.0);
    auto *custom = qobject_cast<GeoMapCustomObject *>(object.mapObject());
    // The clone carries the 50 percent once, while the picture's own item stands at a quarter (10
    // of 40).
    QCOMPARE(custom->graphicsItem()->sceneTransform().m11(), 0.5);

    geoTof unscaled;
    unscaled.setPicture(squarePicture(40));
    // At 100 percent each factor is 1, so the first build must leave the identity transform.
    unscaled.setScale(100);
    unscaled.initialize();
    QCOMPARE(unscaled.pictureItem()->sceneTransform(), QTransform());
}

void tst_geoTof::blinksOnlyWithAMapObject()
{
    geoTof object;
    object.setPicture(squarePicture(10));
    object.blink = true;
    // With a picture but no map object the answer is false, because initialize() was not called.
    QVERIFY(!object.toggleBlink());
    QVERIFY(object.blinkPhase); // flipped all the same
    geoTof empty;
    empty.blink = true;
    // Without a picture the answer is true, although no map object was built here either.
    QVERIFY(empty.toggleBlink());
}

void tst_geoTof::aDataGroupWithoutPictureShowsTheNeutralIcon()
{
    DBMemory store;
    geoDGTof group(&store, nullptr);
    group.setLatitude(51.8);
    group.setLongitude(4.7);
    group.initialize();
    auto *icon = qobject_cast<GeoMapPixmapObject *>(group.mapObject());
    QVERIFY(icon);
    QCOMPARE(icon->pixmap().size(), QSize(16, 16));
    // Half the icon's 16 by 16 pixels, so that its middle lies on the coordinate instead of its
    // top left corner.
    QCOMPARE(icon->offset(), QPoint(-8, -8));
    QCOMPARE(icon->coordinate(), QGeoCoordinate(51.8, 4.7));
    // The neutral icon stands in on the map alone; the group still reports that it has no picture.
    QVERIFY(!group.hasPicture());

    // Without a data store initialize() builds no icon, so the group has nothing on the map.
    geoDGTof withoutStore;
    withoutStore.initialize();
    QVERIFY(!withoutStore.mapObject());

    geoDGTof withPicture(&store, nullptr);
    withPicture.setPicture(squarePicture(20));
    withPicture.initialize();
    QVERIFY(withPicture.hasPicture());
    QVERIFY(qobject_cast<GeoMapCustomObject *>(withPicture.mapObject()));
}

void tst_geoTof::aDataGroupReportsStationAndId()
{
    geoDGTof group;
    group.setPictureNumber(4);
    // The position is the picture number negated in both directions, 4 giving -4. Setting the size
    // afterwards changes the width and height and leaves that corner alone.
    QCOMPARE(group.boundingRect(), QRectF(-4, -4, 0, 0));
    group.setSize(2);
    QCOMPARE(group.boundingRect(), QRectF(-4, -4, 2, 2));
    QCOMPARE(group.mapKind(), int(geoObject::DataGroupMapKind));
}

// QTEST_MAIN creates the application object that pixmaps need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_geoTof)
#include "tst_geotof.moc"

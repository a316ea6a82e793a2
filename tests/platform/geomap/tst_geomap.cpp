// Copyright (c) Vistrel developers
#include "geomap/geomap.h"
#include "geomap/geomapcircleobject.h"
#include "geomap/geomapcustomobject.h"
#include "geomap/geomappingmanager.h"
#include "geomap/geomappixmapobject.h"
#include "geomap/geomappolygonobject.h"
#include "geomap/geomappolylineobject.h"
#include "geomap/geomaprectangleobject.h"
#include "geomap/geomaptextobject.h"
#include "geomap/geoserviceprovider.h"
#include "geomap/offlinetilesource.h"
#include "geomap/webmercator.h"

#include <QGraphicsRectItem>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QTest>
#include <QtMath>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Paints the map straight into an image, with no scene or view involved. The magenta ground makes
// a pixel that paint() missed recognisable, which drawsOfflineTilesAndAPolygonFill() relies on.
QImage render(GeoMap &map)
{
    QImage image(map.size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    // A view would normally fill in the exposed area; here it must be set by hand to cover the
    // whole item.
    option.exposedRect = map.rect();
    map.paint(&painter, &option);
    return image;
}

QPixmap filled(const QSize &size, const QColor &color)
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

// The offline tile's own pixel under a screen position (whole zoom levels): the ground with
// its grid lines.
QColor groundAt(const GeoMap &map, const QPoint &screen)
{
    // Half a pixel is added to ask for the pixel's middle, so that a small rounding error cannot
    // land in the neighbouring pixel.
    const QGeoCoordinate there =
        map.screenPositionToCoordinate(QPointF(screen) + QPointF(0.5, 0.5));
    // World pixels split into a tile number and a place within the tile. At level 12 the world is
    // 1048576 pixels wide, so longitude 4.5 lies at x 537395, which is pixel 51 of tile 2099.
    const QPointF world = webmercator::project(there) * webmercator::worldSize(map.zoomLevel());
    const QImage tile = OfflineTileSource::tileImage(GeoTileKey{
        map.mapType(), int(map.zoomLevel()), int(world.x()) / 256, int(world.y()) / 256});
    return tile.pixelColor(int(world.x()) % 256, int(world.y()) % 256);
}

double distance(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

// Checks the map item by calling it directly: where coordinates land, which objects a screen
// position hits, and what pixels are painted. The tests start from a 400 x 300 map over offline
// tiles, so the centre is at screen position (200, 150). Map objects are mostly locals of a test
// and are destroyed before the map is, which works because a destroyed object takes itself off its
// map.
class tst_GeoMap : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() before and cleanup() after each test function, and for each data row
    // too, so no zoom level, centre or object carries over.
    void init();
    void cleanup();

    void convertsCoordinatesBothWays_data();
    void convertsCoordinatesBothWays();
    void placesKnownPoints();
    void pansByWholePixels();
    void keepsZoomWithinItsLevels();
    void fitsABoxInTheViewport();
    void fitsAPointAtTheHighestLevel();
    void fitsAroundThePresentCentre();
    void hitsObjectsInPaintOrder();
    void hitsLargeObjectsInPaintOrderAmongSmallOnes();
    void hitsLinesNearTheirPen();
    void hitsMarkersSharingSquaresOnTheirOwnPixels();
    void objectsLeaveTheMapWhenDestroyedOrMoved();
    void drawsOfflineTilesAndAPolygonFill();
    void drawsACircleOfKnownRadius();
    void drawsAPixmapAtItsOffset();
    void redrawsWhatChangedAfterPanning();
    void mapWithoutManagerShowsBackground();
    void releasesItsTilesAndDrawsThemAgain();

private:
    // Declared before the map so that it is destroyed after it, the same order that cleanup()
    // follows.
    std::unique_ptr<GeoServiceProvider> m_provider;
    std::unique_ptr<GeoMap> m_map;
};

void tst_GeoMap::init()
{
    m_provider = std::make_unique<GeoServiceProvider>(QStringLiteral("offline"));
    m_map = std::make_unique<GeoMap>(m_provider->mappingManager());
    m_map->resize(400, 300);
    // At this level and latitude a pixel is about 23.5 metres, which the sizes in metres in the
    // tests below build on.
    m_map->setZoomLevel(12);
    m_map->setCenter(QGeoCoordinate(52.0, 4.5));
}

void tst_GeoMap::cleanup()
{
    // The map goes while the manager it was given still exists. The opposite order is tried on
    // purpose in mapWithoutManagerShowsBackground().
    m_map.reset();
    m_provider.reset();
}

void tst_GeoMap::convertsCoordinatesBothWays_data()
{
    QTest::addColumn<qreal>("zoom");
    QTest::addColumn<QGeoCoordinate>("coordinate");
    // 7.5 covers a level between two whole ones, where tiles have to be scaled. The places near
    // the limits lie close to both the date line and the latitude limit, so part of the viewport
    // can fall outside the world.
    for (const qreal zoom : {1.0, 7.5, 12.0, 18.0}) {
        // The level goes into the row name to keep the names distinct, as in "equator at 7.5".
        const QByteArray level = QByteArray::number(zoom);
        QTest::newRow("Amsterdam at " + level) << zoom << QGeoCoordinate(52.3719, 4.8936);
        QTest::newRow("near the northern limit at " + level)
            << zoom << QGeoCoordinate(85.05, -179.95);
        QTest::newRow("near the southern limit at " + level)
            << zoom << QGeoCoordinate(-85.05, 179.95);
        QTest::newRow("equator at " + level) << zoom << QGeoCoordinate(0, 0);
    }
}

void tst_GeoMap::convertsCoordinatesBothWays()
{
    QFETCH(qreal, zoom);
    QFETCH(QGeoCoordinate, coordinate);
    m_map->setZoomLevel(zoom);
    m_map->setCenter(coordinate);
    const QPointF screen = m_map->coordinateToScreenPosition(coordinate);
    // The centre may be off by up to a pixel, so the coordinate is not required to land exactly on
    // the middle of the item.
    QVERIFY(distance(screen, QPointF(200, 150)) <= 1);
    const QGeoCoordinate back = m_map->screenPositionToCoordinate(screen);
    QVERIFY(back.isValid());
    // The round trip is compared in pixels, since the same error in degrees means far more pixels
    // at level 18 than at level 1.
    QVERIFY(distance(m_map->coordinateToScreenPosition(back), screen) < 1);

    // A point away from the centre, too.
    const QPointF corner(13.25, 281.5);
    const QGeoCoordinate there = m_map->screenPositionToCoordinate(corner);
    // The corner can lie off the world: at level 1, centred near longitude -180, everything left
    // of the middle has no coordinate. Such rows skip this check.
    if (there.isValid())
        QVERIFY(distance(m_map->coordinateToScreenPosition(there), corner) < 1);
}

void tst_GeoMap::placesKnownPoints()
{
    // At level 1 the world is 512 pixels on each side, so it fills this item exactly and the
    // expected positions can be read off: the origin in the middle, the north-west limit at (0,
    // 0).
    m_map->resize(512, 512);
    m_map->setZoomLevel(1);
    m_map->setCenter(QGeoCoordinate(0, 0));
    QCOMPARE(m_map->coordinateToScreenPosition(QGeoCoordinate(0, 0)), QPointF(256, 256));
    const QPointF northWest =
        m_map->coordinateToScreenPosition(QGeoCoordinate(webmercator::maxLatitude, -180));
    QVERIFY(distance(northWest, QPointF(0, 0)) < 1e-6);
    // One pixel beyond the world's left edge, and below that one beyond its bottom edge, must give
    // an invalid coordinate and not a wrapped or clamped one.
    QVERIFY(!m_map->screenPositionToCoordinate(QPointF(-1, 10)).isValid());
    QVERIFY(!m_map->screenPositionToCoordinate(QPointF(10, 513)).isValid());
    // An invalid coordinate has no screen position and gives NaN, so callers cannot mistake it for
    // a real point.
    QVERIFY(std::isnan(m_map->coordinateToScreenPosition(QGeoCoordinate()).x()));

    const QGeoRectangle viewport = m_map->viewport();
    QVERIFY(std::abs(viewport.topLeft().latitude() - webmercator::maxLatitude) < 1e-9);
    QCOMPARE(viewport.topLeft().longitude(), -180.0);
    QCOMPARE(viewport.bottomRight().longitude(), 180.0);
}

void tst_GeoMap::pansByWholePixels()
{
    QSignalSpy moved(m_map.get(), &GeoMap::centerChanged);
    const QGeoCoordinate place(52.01, 4.51);
    const QPointF before = m_map->coordinateToScreenPosition(place);
    // Many small steps would add up any rounding error. Panning moves the view, so the place goes
    // the other way: 50 steps of (8, -3) shift it by (-400, 150).
    for (int step = 0; step < 50; ++step)
        m_map->pan(8, -3);
    const QPointF after = m_map->coordinateToScreenPosition(place);
    QCOMPARE(after - before, QPointF(-400, 150));
    // One signal per step, none merged or doubled.
    QCOMPARE(moved.count(), 50);
}

void tst_GeoMap::keepsZoomWithinItsLevels()
{
    QSignalSpy zoomed(m_map.get(), &GeoMap::zoomLevelChanged);
    // From level 12, 25 is held at 18 and signalled once. Asking for 18 again changes nothing and
    // signals nothing, and -2 is held at 0, which makes two signals in all.
    m_map->setZoomLevel(25);
    QCOMPARE(m_map->zoomLevel(), 18.0);
    m_map->setZoomLevel(18);
    m_map->setZoomLevel(-2);
    QCOMPARE(m_map->zoomLevel(), 0.0);
    QCOMPARE(zoomed.count(), 2);
    // The signal carries the level actually set, not the one asked for.
    QCOMPARE(zoomed.at(0).at(0).toReal(), 18.0);
}

void tst_GeoMap::fitsABoxInTheViewport()
{
    const QGeoRectangle box(QGeoCoordinate(53, 4), QGeoCoordinate(52, 5));
    m_map->fitInViewport(box);
    const int level = int(m_map->zoomLevel());
    // Fitting picks a whole level, so tiles are shown unscaled.
    QCOMPARE(m_map->zoomLevel(), qreal(level));
    // Measures the box on screen at the present level, so the same check serves for the level
    // chosen and the one above it.
    const auto fits = [&box, this] {
        const QPointF topLeft = m_map->coordinateToScreenPosition(box.topLeft());
        const QPointF bottomRight = m_map->coordinateToScreenPosition(box.bottomRight());
        return bottomRight.x() - topLeft.x() <= 400 && bottomRight.y() - topLeft.y() <= 300;
    };
    QVERIFY(fits());
    // Latitude 52.5 is the box's middle in degrees, but on the projection it lies almost a pixel
    // from the midpoint of the two edges at this level. Two pixels leave room for that and for
    // rounding.
    QVERIFY(distance(m_map->coordinateToScreenPosition(box.center()), QPointF(200, 150)) < 2);
    // One level further in must be too large, which proves that the level chosen was the highest
    // that fits. The box is about 299 pixels high and 182 wide at level 8, and 598 high at level
    // 9, against 300 available.
    m_map->setZoomLevel(level + 1);
    QVERIFY(!fits());
    // The height decides: a degree of latitude there is 1.6 times a degree of longitude.
    QCOMPARE(level, 8);
}

void tst_GeoMap::fitsAPointAtTheHighestLevel()
{
    const QGeoCoordinate station(51.774346, 4.630651);
    // A box without width or height fits at every level, so only the highest level can stop the
    // search. It must not lead to a division by zero.
    m_map->fitInViewport(QGeoRectangle(station, station));
    QCOMPARE(m_map->zoomLevel(), 18.0);
    QVERIFY(distance(m_map->coordinateToScreenPosition(station), QPointF(200, 150)) <= 1);
}

void tst_GeoMap::fitsAroundThePresentCentre()
{
    const QGeoCoordinate centre(52.0, 4.5);
    const QGeoRectangle box(QGeoCoordinate(52.2, 4.6), QGeoCoordinate(52.1, 4.7));
    // With the second argument true the centre stays put and only the level changes. The box lies
    // wholly to the north-east, so its far edges have to fit in half the viewport: its north edge
    // is about 119 pixels above the centre at level 9 and 237 at level 10, with 150 available.
    m_map->fitInViewport(box, true);
    QVERIFY(distance(m_map->coordinateToScreenPosition(centre), QPointF(200, 150)) <= 1);
    QVERIFY(m_map->viewport().contains(box));
    m_map->setZoomLevel(m_map->zoomLevel() + 1);
    QVERIFY(!m_map->viewport().contains(box));
}

void tst_GeoMap::hitsObjectsInPaintOrder()
{
    const QGeoCoordinate here(52.0, 4.5);
    const QPointF screen = m_map->coordinateToScreenPosition(here);
    // Gives the coordinate at a pixel offset from the shared centre, so that shapes can be laid
    // out in pixels although they are stored as coordinates.
    const auto around = [this, &screen](double dx, double dy) {
        return m_map->screenPositionToCoordinate(screen + QPointF(dx, dy));
    };

    GeoMapPolygonObject polygon;
    polygon.setPath({around(-30, -30), around(30, -30), around(0, 30)});
    GeoMapCircleObject circle;
    circle.setCenter(here);
    // 200 metres is about 8.5 pixels here, so the circle ends well before the probe 16 pixels
    // down.
    circle.setRadius(200);
    GeoMapRectangleObject rectangle;
    rectangle.setTopLeft(around(-5, -5));
    rectangle.setBottomRight(around(5, 5));
    GeoMapPixmapObject pixmap(here, QPoint(-18, -18), filled(QSize(36, 36), Qt::red));
    GeoMapTextObject text;
    text.setCoordinate(here);
    text.setText(QStringLiteral("Gemaal"));
    GeoMapPolylineObject line;
    line.setPath({around(-50, 0), around(50, 0)});
    // Declared before the custom object that points to it, so it outlives that object.
    QGraphicsRectItem item(-4, -4, 8, 8);
    GeoMapCustomObject custom;
    custom.setCoordinate(here);
    custom.setGraphicsItem(&item);
    const QList<GeoMapObject *> order{&polygon, &circle, &rectangle, &pixmap,
                                      &text,    &line,   &custom};
    for (GeoMapObject *object : order)
        m_map->addMapObject(object);
    QCOMPARE(m_map->mapObjects(), order);
    // Hits come back in paint order, the lowest object first. This answer is kept to be compared
    // again at the end of the test.
    const QList<GeoMapObject *> kept = m_map->mapObjectsAtScreenPosition(screen);
    QCOMPARE(kept, order);

    m_map->addMapObject(&polygon); // already there: stays first
    // A hidden object cannot be hit, but it stays on the map and the others keep their order.
    rectangle.setVisible(false);
    QCOMPARE(m_map->mapObjectsAtScreenPosition(screen),
             (QList<GeoMapObject *>{&polygon, &circle, &pixmap, &text, &line, &custom}));

    // Away from the middle only what reaches there is hit: the polygon by its fill, the
    // pixmap by its rectangle; the line, the circle and the text end nearer.
    QCOMPARE(m_map->mapObjectsAtScreenPosition(screen + QPointF(0, 16)),
             (QList<GeoMapObject *>{&polygon, &pixmap}));
    // Inside the polygon's bounding box but outside its outline: 28 pixels down, the triangle has
    // narrowed to one pixel either side of the middle. The pixmap ends at 18. A test on bounding
    // boxes alone would fail here.
    QVERIFY(m_map->mapObjectsAtScreenPosition(screen + QPointF(-29, 28)).isEmpty());

    // Only removing an object first gives it a new place in the order; adding it twice, as above,
    // does not.
    m_map->removeMapObject(&polygon);
    m_map->addMapObject(&polygon); // added again: now on top
    QCOMPARE(m_map->mapObjectsAtScreenPosition(screen + QPointF(0, 16)),
             (QList<GeoMapObject *>{&pixmap, &polygon}));
    QCOMPARE(kept, order); // an answer kept is not the next one's
}

void tst_GeoMap::hitsLargeObjectsInPaintOrderAmongSmallOnes()
{
    // A rectangle wider than the index's squares take is kept apart: the answer still
    // interleaves it with the markers by paint order, also across a square's edge.
    const QPointF screen(400.5, 300.5);
    const auto at = [this](const QPointF &point) {
        return m_map->screenPositionToCoordinate(point);
    };
    GeoMapPixmapObject below(at(screen), QPoint(-18, -18), filled(QSize(36, 36), Qt::red));
    GeoMapRectangleObject large;
    // The rectangle spans 780 x 580 pixels, far more than the 36 pixel markers. Much of it lies
    // outside the 400 x 300 item, so the hits here do not depend on the viewport.
    large.setTopLeft(at(screen - QPointF(390, 290)));
    large.setBottomRight(at(screen + QPointF(390, 290)));
    GeoMapPixmapObject above(at(screen), QPoint(-18, -18), filled(QSize(36, 36), Qt::blue));
    for (GeoMapObject *object : QList<GeoMapObject *>{&below, &large, &above})
        m_map->addMapObject(object);

    // The middle and two opposite corners of the markers, each just inside their 18 pixel reach.
    for (const QPointF &offset : {QPointF(0, 0), QPointF(-17.5, 17.5), QPointF(15.9, -16.1)})
        QCOMPARE(m_map->mapObjectsAtScreenPosition(screen + offset),
                 (QList<GeoMapObject *>{&below, &large, &above}));
    // Half a pixel past the markers' right edge only the rectangle is left, and 395 pixels out is
    // past its own edge at 390.
    QCOMPARE(m_map->mapObjectsAtScreenPosition(screen + QPointF(18.5, 0)),
             (QList<GeoMapObject *>{&large}));
    QVERIFY(m_map->mapObjectsAtScreenPosition(screen + QPointF(395, 0)).isEmpty());
}

void tst_GeoMap::hitsLinesNearTheirPen()
{
    const QPointF from(100, 100);
    GeoMapPolylineObject line;
    line.setPath({m_map->screenPositionToCoordinate(from),
                  m_map->screenPositionToCoordinate(QPointF(300, 100))});
    line.setPen(QPen(Qt::black, 6));
    m_map->addMapObject(&line);
    // The line is hit within half its pen width plus a margin of 3 pixels, so 5.5 pixels away
    // counts and 6.5 does not.
    QCOMPARE(m_map->mapObjectsAtScreenPosition(QPointF(200, 105.5)).size(), 1); // 3 + 3 away
    QCOMPARE(m_map->mapObjectsAtScreenPosition(QPointF(200, 106.5)).size(), 0);
    // The same reach holds past the end of the line: 5 pixels before its start is a hit, 10 is a
    // miss.
    QCOMPARE(m_map->mapObjectsAtScreenPosition(QPointF(95, 100)).size(), 1);
    QCOMPARE(m_map->mapObjectsAtScreenPosition(QPointF(90, 100)).size(), 0);
}

void tst_GeoMap::hitsMarkersSharingSquaresOnTheirOwnPixels()
{
    // Markers of several sizes on one anchor share the index's squares with their edges at
    // different places in them, and one filed among them leaves: each is still hit on exactly
    // the pixels it covers, in paint order.
    const QGeoCoordinate anchor(52.0003, 4.5007);
    const QList<int> sides{7, 40, 13, 26, 1};
    // The map keeps plain pointers to the markers, so each is allocated on its own; growing the
    // vector then moves only the owning pointers.
    std::vector<std::unique_ptr<GeoMapPixmapObject>> markers;
    for (const int side : sides) {
        // Integer division rounds towards zero, so an odd side is centred: side 7 starts at -3 and
        // covers -3 to 3, and side 1 covers just the anchor's pixel. An even side of 26 covers -13
        // to 12.
        markers.push_back(std::make_unique<GeoMapPixmapObject>(anchor, QPoint(-side / 2, -side / 2),
                                                               filled(QSize(side, side), Qt::red)));
        m_map->addMapObject(markers.back().get());
    }
    // Takes out the 40 pixel marker, the largest, from among the others. It stays in the vector,
    // so the indexes still match the sides.
    constexpr int leaving = 1;
    m_map->removeMapObject(markers.at(leaving).get());

    const QPointF screen = m_map->coordinateToScreenPosition(anchor);
    // Markers are drawn on whole pixels, so the anchor is rounded to the pixel from which their
    // offsets count.
    const QPointF pixel(std::floor(screen.x() + 0.5), std::floor(screen.y() + 0.5));
    // The removed marker reached from -20 to 19, so this covers all of it and a border beyond,
    // where nothing may be hit any more.
    constexpr int reach = 24;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            QList<GeoMapObject *> covering;
            for (int i = 0; i < sides.size(); ++i) {
                // Works out the expected hits from the sides alone, by the same rounding as above.
                // Walking the markers in the order they were added gives the paint order.
                const int from = -sides.at(i) / 2;
                const int to = from + sides.at(i);
                if (i != leaving && dx >= from && dx < to && dy >= from && dy < to)
                    covering.append(markers.at(i).get());
            }
            // Asks at the middle of the pixel, where it is beyond doubt which side of a marker's
            // edge the position is on.
            QCOMPARE(m_map->mapObjectsAtScreenPosition(pixel + QPointF(dx + 0.5, dy + 0.5)),
                     covering);
        }
    }
}

void tst_GeoMap::objectsLeaveTheMapWhenDestroyedOrMoved()
{
    auto pixmap = std::make_unique<GeoMapPixmapObject>(QGeoCoordinate(52.0, 4.5), QPoint(-5, -5),
                                                       filled(QSize(10, 10), Qt::red));
    m_map->addMapObject(pixmap.get());
    QCOMPARE(pixmap->map(), m_map.get());
    // Draws the marker once before it goes, so the later picture shows whether anything of it was
    // left behind.
    render(*m_map);
    // Destroying the object has to take it off the map, off the hit index and out of the picture;
    // otherwise the map would keep a dangling pointer.
    pixmap.reset();
    QVERIFY(m_map->mapObjects().isEmpty());
    QVERIFY(m_map->mapObjectsAtScreenPosition(QPointF(200, 150)).isEmpty());
    QCOMPARE(render(*m_map).pixelColor(200, 150), groundAt(*m_map, QPoint(200, 150)));

    GeoMapCircleObject circle;
    circle.setCenter(QGeoCoordinate(52.0, 4.5));
    circle.setRadius(100);
    m_map->addMapObject(&circle);
    {
        GeoMap other(m_provider->mappingManager());
        // An object is on one map at a time, so adding it here removes it from the first map
        // without a separate call.
        other.addMapObject(&circle); // moves there
        QVERIFY(m_map->mapObjects().isEmpty());
        QCOMPARE(other.mapObjects(), QList<GeoMapObject *>{&circle});
    }
    // The other map was destroyed at the end of the block while the circle lived on, and it must
    // have cleared the circle's pointer to it.
    QVERIFY(!circle.map()); // its map went first
    m_map->addMapObject(&circle);
    // Clearing only detaches the objects. The circle is a local and can still be asked for its map
    // afterwards.
    m_map->clearMapObjects();
    QVERIFY(!circle.map());
    QVERIFY(m_map->mapObjectsAtScreenPosition(QPointF(200, 150)).isEmpty());
}

void tst_GeoMap::drawsOfflineTilesAndAPolygonFill()
{
    GeoMapPolygonObject polygon;
    polygon.setPath({m_map->screenPositionToCoordinate(QPointF(150, 100)),
                     m_map->screenPositionToCoordinate(QPointF(250, 100)),
                     m_map->screenPositionToCoordinate(QPointF(250, 200)),
                     m_map->screenPositionToCoordinate(QPointF(150, 200))});
    // Without a pen the fill alone decides the edge, so pixels just outside can be compared with
    // the bare ground.
    polygon.setPen(Qt::NoPen);
    polygon.setBrush(QColor(Qt::darkBlue));
    m_map->addMapObject(&polygon);
    const QImage image = render(*m_map);
    QCOMPARE(image.pixelColor(200, 150), QColor(Qt::darkBlue));
    // Two pixels inside the corner at (150, 100), while the two probes after it lie three pixels
    // outside the left and bottom edges. The gap keeps rounded or blended edge pixels out of the
    // comparison.
    QCOMPARE(image.pixelColor(152, 102), QColor(Qt::darkBlue));
    QCOMPARE(image.pixelColor(147, 150), groundAt(*m_map, QPoint(147, 150)));
    QCOMPARE(image.pixelColor(200, 203), groundAt(*m_map, QPoint(200, 203)));
    // The whole item is drawn: no pixel is left as it was.
    for (int x = 0; x < image.width(); x += 7) {
        for (int y = 0; y < image.height(); y += 7)
            QVERIFY(image.pixelColor(x, y) != QColor(Qt::magenta));
    }
}

void tst_GeoMap::drawsACircleOfKnownRadius()
{
    const QGeoCoordinate centre(52.0, 4.5);
    GeoMapCircleObject circle;
    circle.setCenter(centre);
    circle.setRadius(1000);
    circle.setPen(Qt::NoPen);
    circle.setBrush(QColor(Qt::darkRed));
    m_map->addMapObject(&circle);
    // At level 12, 52 degrees north, a pixel is 23.5 metres: the radius is 42.5 pixels.
    const double metresPerPixel = webmercator::metresPerPixel(52.0, 12);
    QVERIFY(std::abs(1000 / metresPerPixel - 42.5) < 0.1);
    const QImage image = render(*m_map);
    const QPoint middle = m_map->coordinateToScreenPosition(centre).toPoint();
    // Tried in four directions so that an ellipse or a shifted centre would show. 41 and 44 pixels
    // each lie 1.5 from the expected edge at 42.5, clear of its blended pixels.
    for (const QPoint &direction : {QPoint(1, 0), QPoint(0, 1), QPoint(-1, 0), QPoint(0, -1)}) {
        QCOMPARE(image.pixelColor(middle + direction * 41), QColor(Qt::darkRed));
        QCOMPARE(image.pixelColor(middle + direction * 44),
                 groundAt(*m_map, middle + direction * 44));
    }
    circle.setRadius(-1000); // kept, and draws nothing
    QCOMPARE(circle.radius(), -1000.0);
    QCOMPARE(render(*m_map).pixelColor(middle), groundAt(*m_map, middle));
}

void tst_GeoMap::drawsAPixmapAtItsOffset()
{
    const QGeoCoordinate anchor(52.0, 4.5);
    // The offset is from the anchor to the picture's top left pixel, so 20 x 40 pixels from (-10,
    // -20) cover x -10 to 9 and y -20 to 19. The checks take the first and last pixels covered and
    // their nearest neighbours outside.
    GeoMapPixmapObject pixmap(anchor, QPoint(-10, -20), filled(QSize(20, 40), Qt::red));
    m_map->addMapObject(&pixmap);
    const QImage image = render(*m_map);
    const QPoint at = m_map->coordinateToScreenPosition(anchor).toPoint();
    QCOMPARE(image.pixelColor(at + QPoint(-10, -20)), QColor(Qt::red));
    QCOMPARE(image.pixelColor(at + QPoint(9, 19)), QColor(Qt::red));
    QCOMPARE(image.pixelColor(at + QPoint(-11, 0)), groundAt(*m_map, at + QPoint(-11, 0)));
    QCOMPARE(image.pixelColor(at + QPoint(10, 0)), groundAt(*m_map, at + QPoint(10, 0)));
    QCOMPARE(image.pixelColor(at + QPoint(0, 20)), groundAt(*m_map, at + QPoint(0, 20)));
    // Hits must agree with what is drawn: column 9 belongs to the pixmap and column 10 does not.
    QCOMPARE(m_map->mapObjectsAtScreenPosition(at + QPoint(9, 19)).size(), 1);
    QCOMPARE(m_map->mapObjectsAtScreenPosition(at + QPoint(10, 19)).size(), 0);
}

void tst_GeoMap::redrawsWhatChangedAfterPanning()
{
    const QGeoCoordinate anchor(52.0, 4.5);
    GeoMapPixmapObject pixmap(anchor, QPoint(-5, -5), filled(QSize(10, 10), Qt::red));
    m_map->addMapObject(&pixmap);
    const QPoint first = m_map->coordinateToScreenPosition(anchor).toPoint();
    // The picture is drawn before the first change and again after each one, so anything the map
    // kept from an earlier drawing and failed to renew would show as a wrong pixel.
    QCOMPARE(render(*m_map).pixelColor(first), QColor(Qt::red));
    m_map->pan(8, 8);
    QPoint at = m_map->coordinateToScreenPosition(anchor).toPoint();
    QCOMPARE(at, first - QPoint(8, 8));
    QCOMPARE(render(*m_map).pixelColor(at), QColor(Qt::red));

    pixmap.setPixmap(filled(QSize(10, 10), Qt::green));
    QCOMPARE(render(*m_map).pixelColor(at), QColor(Qt::green));
    // A move has to renew two places: the old one shows the ground again and the new one shows the
    // marker.
    pixmap.setCoordinate(m_map->screenPositionToCoordinate(QPointF(50, 50)));
    QImage image = render(*m_map);
    QCOMPARE(image.pixelColor(at), groundAt(*m_map, at));
    QCOMPARE(image.pixelColor(50, 50), QColor(Qt::green));
    pixmap.setVisible(false);
    QCOMPARE(render(*m_map).pixelColor(50, 50), groundAt(*m_map, QPoint(50, 50)));

    // Another level and back: everything lies elsewhere and is drawn there.
    pixmap.setVisible(true);
    m_map->setZoomLevel(13);
    // Changing the level spreads the coordinates apart, so the map is centred on the marker to be
    // sure that it is in view.
    m_map->setCenter(pixmap.coordinate());
    at = m_map->coordinateToScreenPosition(pixmap.coordinate()).toPoint();
    QCOMPARE(render(*m_map).pixelColor(at), QColor(Qt::green));
    m_map->setMapType(GeoMap::TerrainMap);
    image = render(*m_map);
    QCOMPARE(image.pixelColor(at), QColor(Qt::green));
    // 20 pixels aside is clear of the marker, which reaches 5, and shows that the tiles followed
    // the change of map type too.
    QCOMPARE(image.pixelColor(at + QPoint(20, 3)), groundAt(*m_map, at + QPoint(20, 3)));
    QCOMPARE(
        OfflineTileSource::tileImage(GeoTileKey{GeoMap::TerrainMap, 13, 0, 0}).pixelColor(9, 9),
        OfflineTileSource::groundColor(GeoMap::TerrainMap));
}

void tst_GeoMap::mapWithoutManagerShowsBackground()
{
    // Without a manager there is no source to ask for the levels, yet the map still limits the
    // zoom to 18 and paints a plain background.
    GeoMap bare(nullptr);
    bare.resize(100, 100);
    bare.setZoomLevel(3);
    QCOMPARE(bare.maximumZoomLevel(), 18.0);
    const QImage image = render(bare);
    QCOMPARE(image.pixelColor(50, 50), QColor(224, 224, 220));

    // The manager going first leaves a map that still draws and converts.
    m_provider.reset();
    // The map must notice that its manager is gone; a stale pointer would be used by the next
    // paint. cleanup() later resets the already empty provider, which does nothing.
    QVERIFY(!m_map->mappingManager());
    QCOMPARE(render(*m_map).pixelColor(200, 150), QColor(224, 224, 220));
}

void tst_GeoMap::releasesItsTilesAndDrawsThemAgain()
{
    const QImage before = render(*m_map);
    constexpr int level = 12;
    const double across = std::exp2(level);
    const double latitude = qDegreesToRadians(52.0);
    // The tile under the centre, worked out from the Web Mercator formula itself and not through
    // the map's own conversion. For 52 north, 4.5 east at level 12 it is column 2099, row 1352.
    const GeoTileKey centre{int(m_map->mapType()), level, int(std::floor((4.5 + 180) / 360 * across)),
                            int(std::floor((1 - std::asinh(std::tan(latitude)) / M_PI) / 2 * across))};
    GeoMappingManager *manager = m_provider->mappingManager();
    // Drawing has filled the cache. Without this check, an empty cache after the release would
    // prove nothing.
    QVERIFY(!manager->cachedTile(centre).isNull());

    m_map->releaseMemory();
    QVERIFY(manager->cachedTile(centre).isNull());
    // No event loop runs between the two drawings, so painting itself has to fetch the tiles
    // again; the picture must be the same in every pixel and the cache filled once more.
    QCOMPARE(render(*m_map), before);
    QVERIFY(!manager->cachedTile(centre).isNull());
}

// Sets up a GUI application first, which QPixmap needs; the variant of this macro without a GUI
// would not do.
QTEST_MAIN(tst_GeoMap)
#include "tst_geomap.moc"

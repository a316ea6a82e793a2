// Copyright (c) Vistrel developers
#include "core/clock.h"
#include "geomap/geomappixmapobject.h"
#include "geomap/geoserviceprovider.h"
#include "maps/mapitemowner.h"
#include "maps/qrmapwidget.h"

#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// The centre of the map in each test and the place where the markers are put, so that a marker
// starts in the middle of the item.
const QGeoCoordinate home(52.0, 4.5);

/// A map window as the map item sees it: it records clicks and answers tooltips.
class Owner : public QObject, public MapItemOwner
{
    Q_OBJECT
    Q_INTERFACES(MapItemOwner)
public:
    // Holds the keys in the order of the clicks, so a test sees both what was reported and how
    // often.
    QStringList clicked;
    // Mutable because stationToolTip is const in the interface and still has to record its
    // question.
    mutable QStringList asked;

    void stationClicked(const QString &lokRef) override { clicked.append(lokRef); }
    QString stationToolTip(const QString &lokRef) const override
    {
        asked.append(lokRef);
        return QStringLiteral("Station ") + lokRef;
    }
};

// Made by a function and not kept as a global, since a QPixmap needs the application object, which
// does not exist yet when globals are set up. With an offset of -10, -10 the 20 by 20 square lies
// centred on its coordinate.
QPixmap marker()
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::red);
    return pixmap;
}

} // namespace

class tst_QRMapWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dragMovesTheMapWithTheMouse();
    void releaseWithin100msGlidesAndSlowsToAStop();
    void releaseAfter150msStopsDead();
    void releaseWithoutRecentSamplesStopsAtTheFirstStep();
    void newPressStopsAGlide();
    void arrowKeysPanAtSteadySpeeds();
    void autoRepeatedArrowKeysChangeNothing();
    void keyTCyclesStreetSatelliteTerrain();
    void zoomKeysWheelAndDoubleClick();
    void zoomStaysWithinItsLimits();
    void disabledNavigationIgnoresZoomAndMoves();
    void reportsTheStationKeyOfAClickedObject_data();
    void reportsTheStationKeyOfAClickedObject();
    void asksTheOwnerForTooltips();
    void anOwnerThatIsNoMapWindowIsLeftAlone();
    void coordinateQueryReportsTheClickedPoint();

private:
    // Computed anew at each call, so the difference between two calls is how far the map has moved
    // on the screen.
    QPointF homeOnScreen() const { return m_map->coordinateToScreenPosition(home); }
    void mouse(QEvent::Type type, const QPointF &at, const QPointF &from,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void drag(const QPointF &from, const QPointF &to);
    void key(QEvent::Type type, int code, bool autoRepeat = false,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    /// Turns the wheel one notch at the point, away from the user for a positive delta.
    void wheel(const QPointF &at, int delta);
    /// Whether the place is shown within a pixel of the point.
    bool showsAt(const QGeoCoordinate &place, const QPointF &at) const;

    // Time passes for the map when a test advances this clock. Waiting for real time runs the
    // timers but does not change the speeds and distances they compute.
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<GeoServiceProvider> m_provider;
    std::unique_ptr<Owner> m_owner;
    std::unique_ptr<QGraphicsScene> m_scene;
    QRMapWidget *m_map = nullptr; ///< owned by the scene
};

void tst_QRMapWidget::init()
{
    // One second before midnight, so the longer advances, such as 3000 ms, run into the next day.
    // Elapsed time must be right across the change of date.
    m_clock = std::make_unique<FixedClock>(QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59)));
    m_provider = std::make_unique<GeoServiceProvider>(QStringLiteral("offline"));
    m_owner = std::make_unique<Owner>();
    m_scene = std::make_unique<QGraphicsScene>();
    m_map = new QRMapWidget(m_provider->mappingManager(), m_owner.get());
    m_scene->addItem(m_map);
    // With 400 by 300 pixels the centre lies at 200, 150, the point where the drags begin and
    // where a double-clicked place has to end up.
    m_map->resize(400, 300);
    m_map->setZoomLevel(10);
    m_map->setCenter(home);
}

void tst_QRMapWidget::cleanup()
{
    // The scene owns the map item and deletes it, so it goes first, while the owner and the
    // mapping manager the item was given still exist. The clock goes last.
    m_scene.reset();
    m_owner.reset();
    m_provider.reset();
    m_clock.reset();
}

void tst_QRMapWidget::mouse(QEvent::Type type, const QPointF &at, const QPointF &from,
                            Qt::KeyboardModifiers modifiers)
{
    QGraphicsSceneMouseEvent event(type);
    event.setPos(at);
    // The item lies at the scene's origin, so its own positions and the scene positions are the
    // same numbers.
    event.setScenePos(at);
    event.setLastPos(from);
    event.setLastScenePos(from);
    // As in Qt's own events, a move has no button that caused it but reports the left one as held,
    // while a release names the left button and reports none as held.
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setModifiers(modifiers);
    m_scene->sendEvent(m_map, &event);
}

// Presses at `from`, then moves in steps of 10 pixels, 10 milliseconds apart, to `to`.
void tst_QRMapWidget::drag(const QPointF &from, const QPointF &to)
{
    mouse(QEvent::GraphicsSceneMousePress, from, from);
    // The step is a quarter of the way, whatever its length. From 200 to 160 it is 10 pixels for
    // each 10 ms, so 1 pixel per millisecond; from 200 to 100 it would be 25 pixels.
    const QPointF step = (to - from) / 4;
    QPointF at = from;
    for (int i = 0; i < 4; ++i) {
        // The clock moves on before each event, so the samples from which the speed is taken lie
        // 10 ms apart and never share one time.
        m_clock->advanceMs(10);
        mouse(QEvent::GraphicsSceneMouseMove, at + step, at);
        at += step;
    }
}

void tst_QRMapWidget::key(QEvent::Type type, int code, bool autoRepeat,
                          Qt::KeyboardModifiers modifiers)
{
    // Auto-repeat is part of the event, so a test can play the repeats a held key produces without
    // holding one.
    QKeyEvent event(type, code, modifiers, QString(), autoRepeat);
    m_scene->sendEvent(m_map, &event);
}

void tst_QRMapWidget::wheel(const QPointF &at, int delta)
{
    QGraphicsSceneWheelEvent event(QEvent::GraphicsSceneWheel);
    event.setPos(at);
    // 120 is Qt's value for one notch of a common wheel; one notch changes the zoom by one level.
    event.setDelta(delta);
    m_scene->sendEvent(m_map, &event);
}

bool tst_QRMapWidget::showsAt(const QGeoCoordinate &place, const QPointF &at) const
{
    const QPointF shown = m_map->coordinateToScreenPosition(place);
    // A pixel of play is allowed because zooming about a point may round its position.
    return std::abs(shown.x() - at.x()) <= 1 && std::abs(shown.y() - at.y()) <= 1;
}

void tst_QRMapWidget::dragMovesTheMapWithTheMouse()
{
    const QPointF before = homeOnScreen();
    drag(QPointF(200, 150), QPointF(160, 170));
    QVERIFY(m_map->isPanning());
    QCOMPARE(homeOnScreen() - before, QPointF(-40, 20));
    // The speed is that of the view over the map and so has the opposite sign of the mouse
    // movement: 40 pixels left and 20 down in 40 ms give 1.0 and -0.5.
    QCOMPARE(m_map->currentKineticSpeed(), QPointF(1.0, -0.5));

    // A move with Ctrl held does nothing.
    m_clock->advanceMs(10);
    // The move is far from the last point, so a map that followed it despite Ctrl would clearly
    // shift.
    mouse(QEvent::GraphicsSceneMouseMove, QPointF(100, 100), QPointF(160, 170),
          Qt::ControlModifier);
    QCOMPARE(homeOnScreen() - before, QPointF(-40, 20));
}

void tst_QRMapWidget::releaseWithin100msGlidesAndSlowsToAStop()
{
    drag(QPointF(200, 150), QPointF(160, 150)); // 1 pixel per millisecond to the left
    // Still within the 100 ms, so the release turns the drag into a glide, and the 50 ms of rest
    // do not lower the starting speed.
    m_clock->advanceMs(50);
    mouse(QEvent::GraphicsSceneMouseRelease, QPointF(160, 150), QPointF(160, 150));
    QVERIFY(m_map->isKineticActive());
    QVERIFY(m_map->isDecelerating());
    QCOMPARE(m_map->currentKineticSpeed(), QPointF(1.0, 0));

    // One step of 30 ms: the speed has fallen to 0.5^(30/300) and the map moved on that.
    const QPointF before = homeOnScreen();
    m_clock->advanceMs(30);
    // Waiting lets the timer fire, but the step it computes is the 30 ms on the fixed clock,
    // however long the machine takes.
    QTRY_VERIFY(homeOnScreen() != before);
    const double speed = std::pow(0.5, 0.1);
    QVERIFY(std::abs(m_map->currentKineticSpeed().x() - speed) < 1e-9);
    // 0.5 to the power 0.1 is about 0.933, times 30 ms is 27.99, so the map moves 28 whole pixels
    // to the left. The minus sign is there because the map moves against the view's speed.
    QCOMPARE(homeOnScreen().x() - before.x(), -std::round(30 * speed));

    // Long after, the speed is below 0.005 pixels per millisecond: it stops, without a jump.
    const QPointF glided = homeOnScreen();
    // After 3030 ms in all the speed would be about 0.0009, below the limit. The step that finds
    // this ends the glide without applying the long time as a distance.
    m_clock->advanceMs(3000);
    QTRY_VERIFY(!m_map->isKineticActive());
    QCOMPARE(homeOnScreen(), glided);
}

void tst_QRMapWidget::releaseAfter150msStopsDead()
{
    drag(QPointF(200, 150), QPointF(160, 150));
    // The pause is too long for a glide, so the release ends the drag and starts no movement.
    m_clock->advanceMs(150);
    mouse(QEvent::GraphicsSceneMouseRelease, QPointF(160, 150), QPointF(160, 150));
    QVERIFY(!m_map->isPanning());
    QVERIFY(!m_map->isKineticActive());
}

void tst_QRMapWidget::releaseWithoutRecentSamplesStopsAtTheFirstStep()
{
    mouse(QEvent::GraphicsSceneMousePress, QPointF(200, 150), QPointF(200, 150));
    // The press had no moves after it, so there are no samples to take a speed from, but the
    // release still falls within the time for a glide.
    m_clock->advanceMs(50);
    mouse(QEvent::GraphicsSceneMouseRelease, QPointF(200, 150), QPointF(200, 150));
    // The glide does start, with speed 0, and the first timer step ends it. The state just after
    // the release is therefore active, not stopped.
    QVERIFY(m_map->isKineticActive());
    QCOMPARE(m_map->currentKineticSpeed(), QPointF(0, 0));
    const QPointF before = homeOnScreen();
    QTRY_VERIFY(!m_map->isKineticActive());
    QCOMPARE(homeOnScreen(), before);
}

void tst_QRMapWidget::newPressStopsAGlide()
{
    drag(QPointF(200, 150), QPointF(160, 150));
    // Released at the same clock time as the last move, so the glide is certain to have started
    // before the new press.
    mouse(QEvent::GraphicsSceneMouseRelease, QPointF(160, 150), QPointF(160, 150));
    QVERIFY(m_map->isKineticActive());
    mouse(QEvent::GraphicsSceneMousePress, QPointF(100, 100), QPointF(100, 100));
    QVERIFY(!m_map->isKineticActive());
    // The speed is reset too, so nothing of the old glide carries over into the new drag.
    QCOMPARE(m_map->currentKineticSpeed(), QPointF(0, 0));
}

void tst_QRMapWidget::arrowKeysPanAtSteadySpeeds()
{
    // With two arrows held, each axis gets 0.3 times the root of a half, about 0.212, so the speed
    // along the diagonal stays 0.3.
    const double diagonal = 0.3 * std::sqrt(0.5);
    key(QEvent::KeyPress, Qt::Key_Right);
    QCOMPARE(m_map->currentKineticSpeed(), QPointF(0.3, 0));
    QVERIFY(m_map->isKineticActive());
    // While the arrow is held the speed stays steady; slowing down starts at its release.
    QVERIFY(!m_map->isDecelerating());

    // A steady 0.3 pixels per millisecond, whole pixels on the map and the rest kept.
    const QPointF before = homeOnScreen();
    m_clock->advanceMs(100);
    // 0.3 pixels per millisecond over 100 ms is 30 pixels, and the map goes left when the view
    // goes right.
    QTRY_COMPARE(homeOnScreen() - before, QPointF(-30, 0));

    key(QEvent::KeyPress, Qt::Key_Down);
    QVERIFY(std::abs(m_map->currentKineticSpeed().x() - diagonal) < 1e-12);
    QVERIFY(std::abs(m_map->currentKineticSpeed().y() - diagonal) < 1e-12);
    // Shift takes effect while the arrows are held and raises the speed to 1 pixel per
    // millisecond, so each axis of the diagonal gets about 0.707.
    key(QEvent::KeyPress, Qt::Key_Shift, false, Qt::ShiftModifier);
    QVERIFY(std::abs(m_map->currentKineticSpeed().x() - std::sqrt(0.5)) < 1e-12);
    key(QEvent::KeyRelease, Qt::Key_Shift);
    QVERIFY(std::abs(m_map->currentKineticSpeed().y() - diagonal) < 1e-12);

    key(QEvent::KeyRelease, Qt::Key_Right);
    // One arrow is left, so its axis goes back to the full 0.3 and the share for a diagonal no
    // longer applies.
    QCOMPARE(m_map->currentKineticSpeed(), QPointF(0, 0.3));
    key(QEvent::KeyRelease, Qt::Key_Down);
    // Letting go of the last arrow keeps the direction and speed of that moment and lets them die
    // away.
    QVERIFY(m_map->isDecelerating()); // glides out
    QCOMPARE(m_map->currentKineticSpeed(), QPointF(0, 0.3));
}

void tst_QRMapWidget::autoRepeatedArrowKeysChangeNothing()
{
    // A repeat without a first press counts for nothing, so a key already held when the map gets
    // the focus starts no movement.
    key(QEvent::KeyPress, Qt::Key_Left, true);
    QVERIFY(!m_map->isKineticActive());
    key(QEvent::KeyPress, Qt::Key_Left);
    key(QEvent::KeyPress, Qt::Key_Up, true);
    // The repeated Up was ignored; had it counted, the speed would be split over both axes.
    QCOMPARE(m_map->currentKineticSpeed(), QPointF(-0.3, 0));
    // Some platforms send releases along with the repeats. Such a release must not end the
    // movement while the key is still down.
    key(QEvent::KeyRelease, Qt::Key_Left, true);
    QCOMPARE(m_map->currentKineticSpeed(), QPointF(-0.3, 0));
    key(QEvent::KeyRelease, Qt::Key_Left);
    // Long enough for the glide after the real release to fall below its limit, so that the Shift
    // check begins from a standstill.
    m_clock->advanceMs(10000);
    QTRY_VERIFY(!m_map->isKineticActive());
    // Shift alone, with no arrow held, starts nothing.
    key(QEvent::KeyPress, Qt::Key_Shift, false, Qt::ShiftModifier);
    QVERIFY(!m_map->isKineticActive());
}

void tst_QRMapWidget::keyTCyclesStreetSatelliteTerrain()
{
    QSignalSpy changed(m_map, &QRMapWidget::mapTypeChanged);
    // A new map starts with the street map, so the list begins with the type after it and ends
    // back at the start.
    for (const int expected : {GeoMap::SatelliteMapDay, GeoMap::TerrainMap, GeoMap::StreetMap}) {
        key(QEvent::KeyPress, Qt::Key_T);
        QCOMPARE(int(m_map->mapType()), expected);
        // takeFirst() removes the signal it checks, so each round looks at its own signal and not
        // at an earlier one.
        QCOMPARE(changed.takeFirst().at(0).toInt(), expected);
    }
    // The hybrid map is not part of the cycle, and T leaves it as it is.
    m_map->setMapType(GeoMap::HybridMap);
    key(QEvent::KeyPress, Qt::Key_T);
    QCOMPARE(m_map->mapType(), GeoMap::HybridMap);
    QCOMPARE(changed.takeFirst().at(0).toInt(), int(GeoMap::HybridMap));
}

void tst_QRMapWidget::zoomKeysWheelAndDoubleClick()
{
    key(QEvent::KeyPress, Qt::Key_Plus);
    QCOMPARE(m_map->zoomLevel(), 11.0);
    key(QEvent::KeyPress, Qt::Key_Minus);
    key(QEvent::KeyPress, Qt::Key_Minus);
    QCOMPARE(m_map->zoomLevel(), 9.0);

    // The wheel zooms about the mouse: the place under it stays there.
    const QPointF mouseAt(300, 60);
    // Read before the wheel turns, since the same screen point shows another place when the zoom
    // does not keep it fixed.
    const QGeoCoordinate under = m_map->screenPositionToCoordinate(mouseAt);
    wheel(mouseAt, 120);
    QCOMPARE(m_map->zoomLevel(), 10.0);
    QVERIFY(showsAt(under, mouseAt));

    // A double click centres the clicked place and zooms in.
    const QPointF clickAt(100, 250);
    const QGeoCoordinate clicked = m_map->screenPositionToCoordinate(clickAt);
    mouse(QEvent::GraphicsSceneMouseDoubleClick, clickAt, clickAt);
    QCOMPARE(m_map->zoomLevel(), 11.0);
    // The clicked place has moved to 200, 150, the middle of the item, and not stayed under the
    // mouse as with the wheel.
    QVERIFY(showsAt(clicked, QPointF(200, 150)));
}

void tst_QRMapWidget::zoomStaysWithinItsLimits()
{
    m_map->setZoomLevel(18);
    const QPointF mouseAt(300, 60);
    const QGeoCoordinate under = m_map->screenPositionToCoordinate(mouseAt);
    // At the highest level, 18, the wheel must neither change the zoom nor shift the map towards
    // the mouse.
    wheel(mouseAt, 120);
    key(QEvent::KeyPress, Qt::Key_Plus);
    QCOMPARE(m_map->zoomLevel(), 18.0);
    QVERIFY(showsAt(under, mouseAt));
    mouse(QEvent::GraphicsSceneMouseDoubleClick, mouseAt, mouseAt); // still centres
    QVERIFY(std::abs(m_map->coordinateToScreenPosition(under).x() - 200) <= 1);

    m_map->setZoomLevel(0);
    // The lowest level is 0, and zooming out from there by wheel or key leaves it unchanged.
    wheel(mouseAt, -120);
    key(QEvent::KeyPress, Qt::Key_Minus);
    QCOMPARE(m_map->zoomLevel(), 0.0);
}

void tst_QRMapWidget::disabledNavigationIgnoresZoomAndMoves()
{
    m_map->enableNavigation(false);
    QSignalSpy changed(m_map, &QRMapWidget::mapTypeChanged);
    const QPointF before = homeOnScreen();
    // None of these may have an effect: zoom keys, map type, arrows, wheel and double click are
    // each tried once, and the checks follow together.
    key(QEvent::KeyPress, Qt::Key_Plus);
    key(QEvent::KeyPress, Qt::Key_Minus);
    key(QEvent::KeyPress, Qt::Key_T);
    key(QEvent::KeyPress, Qt::Key_Right);
    wheel(QPointF(300, 60), 120);
    mouse(QEvent::GraphicsSceneMouseDoubleClick, QPointF(10, 10), QPointF(10, 10));
    QCOMPARE(m_map->zoomLevel(), 10.0);
    QCOMPARE(m_map->mapType(), GeoMap::StreetMap);
    QCOMPARE(changed.count(), 0);
    QVERIFY(!m_map->isKineticActive());

    drag(QPointF(200, 150), QPointF(100, 150)); // the drag starts, the map stays
    QVERIFY(m_map->isPanning());
    QCOMPARE(homeOnScreen(), before);
}

void tst_QRMapWidget::reportsTheStationKeyOfAClickedObject_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reported");
    QTest::newRow("key and name") << QStringLiteral("12 Gemaal Noorderpolder")
                                  << QStringLiteral("12");
    // The key runs up to the first blank, so the underscore and group number belong to it.
    QTest::newRow("data group key") << QStringLiteral("7_3 Inlaat") << QStringLiteral("7_3");
    // With the blank in front, the part before it would be an empty key; the whole name is
    // reported instead, as it is when there is no blank.
    QTest::newRow("leading blank") << QStringLiteral(" 12 Gemaal") << QStringLiteral(" 12 Gemaal");
    QTest::newRow("no blank") << QStringLiteral("Gemaal") << QStringLiteral("Gemaal");
}

void tst_QRMapWidget::reportsTheStationKeyOfAClickedObject()
{
    QFETCH(QString, name);
    QFETCH(QString, reported);
    GeoMapPixmapObject under(home, QPoint(-10, -10), marker());
    under.setObjectName(QStringLiteral("99 below"));
    GeoMapPixmapObject top(home, QPoint(-10, -10), marker());
    top.setObjectName(name);
    m_map->addMapObject(&under);
    // Added last and so on top. Both markers cover the clicked point, and the key 99 of the lower
    // one must not be reported.
    m_map->addMapObject(&top);
    mouse(QEvent::GraphicsSceneMousePress, homeOnScreen(), homeOnScreen());
    QVERIFY(m_map->isPanning()); // the press also starts a drag
    // The click reaches the owner through the event loop, not during the press, so the check has
    // to wait.
    QTRY_COMPARE(m_owner->clicked, QStringList{reported});

    mouse(QEvent::GraphicsSceneMouseRelease, homeOnScreen(), homeOnScreen());
    mouse(QEvent::GraphicsSceneMousePress, QPointF(5, 5), QPointF(5, 5));
    // Gives a report that is still waiting the chance to arrive; without this the count of 1 would
    // hold even if the empty place had been reported.
    QCoreApplication::processEvents();
    QCOMPARE(m_owner->clicked.size(), 1); // nothing there
}

void tst_QRMapWidget::asksTheOwnerForTooltips()
{
    GeoMapPixmapObject station(home, QPoint(-10, -10), marker());
    station.setObjectName(QStringLiteral("12 Gemaal"));
    m_map->addMapObject(&station);
    QGraphicsSceneHoverEvent hover(QEvent::GraphicsSceneHoverMove);
    // Well outside the marker, which covers 190 to 210 across and 140 to 160 down, so the owner
    // must not be asked.
    hover.setPos(QPointF(10, 10));
    m_scene->sendEvent(m_map, &hover);
    QVERIFY(m_owner->asked.isEmpty());
    hover.setPos(homeOnScreen());
    m_scene->sendEvent(m_map, &hover);
    // The owner gets the key 12 and not the object's whole name, the same cut as for a click.
    QCOMPARE(m_owner->asked, QStringList{QStringLiteral("12")});
}

void tst_QRMapWidget::anOwnerThatIsNoMapWindowIsLeftAlone()
{
    // A plain QObject does not implement MapItemOwner, so the map has nobody to report to. Click
    // and hover over the marker must pass without a call, and the drag still starts.
    QObject plainOwner;
    auto *map = new QRMapWidget(m_provider->mappingManager(), &plainOwner);
    m_scene->addItem(map);
    map->resize(100, 100);
    // Placed at the map's centre, which is 50, 50 on this 100 by 100 item, so both events below
    // hit the marker.
    GeoMapPixmapObject station(map->center(), QPoint(-10, -10), marker());
    station.setObjectName(QStringLiteral("12 Gemaal"));
    map->addMapObject(&station);
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setPos(QPointF(50, 50));
    press.setButton(Qt::LeftButton);
    m_scene->sendEvent(map, &press);
    QGraphicsSceneHoverEvent hover(QEvent::GraphicsSceneHoverMove);
    hover.setPos(QPointF(50, 50));
    m_scene->sendEvent(map, &hover);
    QVERIFY(map->isPanning());

    // The same with no owner at all: a null pointer is handled like an owner of another type.
    auto *orphan = new QRMapWidget(m_provider->mappingManager(), nullptr);
    m_scene->addItem(orphan);
    orphan->resize(100, 100);
    orphan->addMapObject(&station);
    m_scene->sendEvent(orphan, &press);
    m_scene->sendEvent(orphan, &hover);
    QVERIFY(orphan->isPanning());
}

void tst_QRMapWidget::coordinateQueryReportsTheClickedPoint()
{
    m_map->setMouseClickCoordQuery(true);
    QSignalSpy result(m_map, &QRMapWidget::coordQueryResult);
    const QPointF at = homeOnScreen();
    mouse(QEvent::GraphicsSceneMousePress, at, at);
    // Checked straight after the press, so the answer is sent during the press itself.
    QCOMPARE(result.count(), 1);
    const auto coordinate = result.at(0).at(0).value<QGeoCoordinate>();
    QVERIFY(coordinate.distanceTo(home) < 200); // within a pixel at this level
    // In this mode the press is used up by the query and starts no drag.
    QVERIFY(!m_map->isPanning());
}

QTEST_MAIN(tst_QRMapWidget)
#include "tst_qrmapwidget.moc"

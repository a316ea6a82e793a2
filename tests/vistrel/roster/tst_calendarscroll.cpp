// Copyright (c) Vistrel developers
#include "roster/scrollareaitem.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QTest>

namespace {

// Checks how a ScrollAreaItem and its ScrollBar keep the scroll value, the thumb and the content's
// position in step. ScrolledDay puts an area over content of a given height and sends it wheel and
// mouse events through a scene. The value is a distance in content pixels, the thumb moves in bar
// pixels, and ratio(), visible height over content height, converts between them.
constexpr qreal dayHeight = 960;

/// An area of the given height over one day's hour grid, in a scene so that events reach it.
struct ScrolledDay
{
    explicit ScrolledDay(qreal height, qreal contentHeight = dayHeight)
    {
        // The scene owns the area from here on and deletes it, so the struct needs no destructor
        // for it.
        scene.addItem(area);
        content->setSize(200, contentHeight);
        area->setContent(content);
        area->setSize(216, height);
    }

    void wheel(int delta)
    {
        QGraphicsSceneWheelEvent event(QEvent::GraphicsSceneWheel);
        event.setDelta(delta);
        event.setOrientation(Qt::Vertical);
        scene.sendEvent(area, &event);
    }

    void mouse(QEvent::Type type, qreal y, qreal lastY)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setButton(Qt::LeftButton);
        event.setPos(QPointF(5, y));
        event.setLastPos(QPointF(5, lastY));
        // Sent straight to the bar, so no hit test picks the item: y is in the bar's own
        // coordinates and may lie beside the thumb.
        scene.sendEvent(&area->bar(), &event);
    }

    QGraphicsScene scene;
    ScrollAreaItem *area = new ScrollAreaItem;
    CalendarItem *content = new CalendarItem;
};

} // namespace

class tst_CalendarScroll : public QObject
{
    Q_OBJECT

private slots:
    void valueLimits_data();
    void valueLimits();
    void contentThatFitsNeverScrolls();
    void wheelStepsThirtyPixels();
    void thumbDragScalesByRatio();
    void growingBarScalesValue();
};

void tst_CalendarScroll::valueLimits_data()
{
    QTest::addColumn<qreal>("requested");
    QTest::addColumn<qreal>("value");
    QTest::newRow("inside") << 280.0 << 280.0;
    // The content can move 960 - 400 = 560 at most.
    QTest::newRow("past the end") << 700.0 << 560.0;
    QTest::newRow("below zero") << -5.0 << 0.0;
}

void tst_CalendarScroll::valueLimits()
{
    QFETCH(qreal, requested);
    ScrolledDay day(400);
    ScrollBar &bar = day.area->bar();
    QCOMPARE(bar.contentHeight(), dayHeight);
    QVERIFY(qAbs(bar.ratio() - 400 / dayHeight) < 1e-9);
    bar.setValue(requested);
    QTEST(bar.value(), "value");
    QCOMPARE(day.content->pos().y(), -bar.value());
    // At the end of the day the thumb's top is 560 * 400 / 960 = 233.3 and its height 166.7,
    // together the bar's full 400.
    QCOMPARE(bar.thumbTop(), bar.value() * bar.ratio());
    QCOMPARE(bar.thumbHeight(), 400 * bar.ratio());
}

void tst_CalendarScroll::contentThatFitsNeverScrolls()
{
    // 300 - 500 is negative, so the upper limit must be held at 0; otherwise the content would be
    // pushed down.
    ScrolledDay day(500, 300);
    day.area->scrollTo(280);
    QCOMPARE(day.area->bar().value(), 0.0);
    day.wheel(-120);
    QCOMPARE(day.area->bar().value(), 0.0);
    QCOMPARE(day.content->pos().y(), 0.0);
}

void tst_CalendarScroll::wheelStepsThirtyPixels()
{
    ScrolledDay day(400);
    day.area->scrollTo(280);
    // One wheel notch is 120 and moves 30 pixels; a negative delta goes further down the day, from
    // 280 to 310.
    day.wheel(-120);
    QCOMPARE(day.area->bar().value(), 310.0);
    QCOMPARE(day.content->pos().y(), -310.0);
    day.wheel(120);
    day.wheel(120);
    QCOMPARE(day.area->bar().value(), 250.0);
}

void tst_CalendarScroll::thumbDragScalesByRatio()
{
    ScrolledDay day(480);
    ScrollBar &bar = day.area->bar();
    QCOMPARE(bar.ratio(), 0.5);
    day.area->scrollTo(100);
    // With the value at 100 the thumb starts at 50 and is 240 high, so this is 5 pixels inside it.
    const qreal thumbY = bar.thumbTop() + 5;
    day.mouse(QEvent::GraphicsSceneMousePress, thumbY, thumbY);
    QVERIFY(bar.isDragging());
    // 10 bar pixels at ratio 0.5 are 20 content pixels: 100 becomes 120.
    day.mouse(QEvent::GraphicsSceneMouseMove, thumbY + 10, thumbY);
    QCOMPARE(bar.value(), 120.0);
    QCOMPARE(day.content->pos().y(), -120.0);
    day.mouse(QEvent::GraphicsSceneMouseRelease, thumbY + 10, thumbY + 10);
    QVERIFY(!bar.isDragging());

    // A press beside the thumb neither drags nor pages.
    day.mouse(QEvent::GraphicsSceneMousePress, 470, 470);
    day.mouse(QEvent::GraphicsSceneMouseMove, 475, 470);
    QVERIFY(!bar.isDragging());
    QCOMPARE(bar.value(), 120.0);
}

void tst_CalendarScroll::growingBarScalesValue()
{
    ScrolledDay day(300);
    day.area->scrollTo(100);
    // The bar doubles from 300 to 600 and the value with it, 100 to 200, within the new limit of
    // 960 - 600 = 360.
    day.area->setSize(216, 600);
    QCOMPARE(day.area->bar().value(), 200.0);
    day.area->setSize(216, 900);
    QCOMPARE(day.area->bar().value(), 60.0); // 300 scaled by 1.5 meets the end of the day
}

QTEST_MAIN(tst_CalendarScroll)
#include "tst_calendarscroll.moc"

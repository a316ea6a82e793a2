// Copyright (c) Vistrel developers
// The smart trend view on an offscreen screen: value zoom, drag with its locks, the right click,
// the rulers with their labels and info box, and the curves where the chart draws them.
#include "smarttrend/smarttrendview.h"

#include "core/clock.h"
#include "scriptedprompter.h"
#include "smarttrend/callout.h"
#include "smarttrend/smartruler.h"
#include "smarttrend/smartrulerinfo.h"
#include "testtext.h"
#include "trend/trend.h"

#include <QApplication>
#include <QDateTimeAxis>
#include <QFontMetricsF>
#include <QImage>
#include <QLineSeries>
#include <QMouseEvent>
#include <QTest>
#include <QValueAxis>

namespace {

// A fresh view shows the day that ends at this moment, so the expected periods below are all
// counted from it.
const QDateTime interactionStart(QDate(2024, 3, 5), QTime(12, 0));

// A view without server link, shown at a fixed size, its rulers' plot area settled.
struct ShownView
{
    // The default width matters to the pan test: at 964 pixels a day moves by 100 s for each pixel
    // dragged.
    explicit ShownView(const QString &name = s("North"), int width = 964, int height = 500)
        : view(nullptr, nullptr, name, nullptr)
    {
        view.resize(width, height);
        view.show();
        // The layout is settled only once the window is really shown. Positions worked out from
        // the plot area before that could be off.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCoreApplication::processEvents();
    }
    // Declared before the view on purpose: members are built in this order and destroyed in
    // reverse, so the fixed time holds from the view's construction until after its destruction.
    FixedClock clock{interactionStart};
    SmartTrendView view;
};

// The reference is "C" followed by the number, for example "C1" for curve 1. Data sent to the view
// must start with that same text to reach the curve.
void addAnalog(SmartTrendView &view, int nr, const char *min, const char *max,
               const QColor &color = Qt::blue, bool autoScale = false)
{
    view.addTrend(QStringLiteral("C%1").arg(nr), QString(), nr, s("Curve"), s(min), s(max), color,
                  autoScale, false, QString());
}

// The events go to the viewport, where a scroll area receives its mouse input, and not to the view
// itself.
void sendMouse(SmartTrendView &view, QEvent::Type type, const QPoint &at, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // On a release Qt no longer counts the released button among those held, whereas during a
    // press or move it does.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), button, held, modifiers);
    // sendEvent returns after the event has been handled, so the event can live on the stack and a
    // test can check the result on the next line.
    QApplication::sendEvent(view.viewport(), &event);
}

QPoint plotCentre(const SmartTrendView &view)
{
    // Asked for anew on each call, because the plot area changes with the layout of the chart.
    return view.chart()->plotArea().center().toPoint();
}

QPair<double, double> rangeOf(const SmartTrendView &view, int nr)
{
    const QtCharts::QValueAxis *axis = view.valueAxis(nr);
    return {axis->min(), axis->max()};
}

} // namespace

// The tests share no view: each one builds its own ShownView and works out its mouse positions
// from the plot area found there. Curve data enters through receiveSmartTrendData as
// "reference;stamp|value;..." and the tests that need the points call drawTrends afterwards to
// bring them into the chart.
class tst_SmartTrendInteraction : public QObject
{
    Q_OBJECT
private slots:
    void zoomsKeepTheirShareOfTheRange();
    void aDragPansThePeriodAndTheLocksHoldIt();
    void aRightClickOpensTheSettingsOfAStationGraph();
    void aRightClickBetweenTheRulersZoomsToThem();
    void aPressNearARulerDragsTheRuler();
    void freshRulersStandAtThePlotEdges();
    void theInfoBoxCountsHiddenCurvesAndShowsDecimals();
    void eachCurveIsDrawnInItsColour();
    void hoveringAPointShowsItsStampAndValue();
    void theBalloonGoesWhenTheCurvesMove_data();
    void theBalloonGoesWhenTheCurvesMove();
};

void tst_SmartTrendInteraction::zoomsKeepTheirShareOfTheRange()
{
    ShownView shown;
    addAnalog(shown.view, 1, "0", "100");
    shown.view.zoomIn();
    // Zooming in raises the bottom by 5% of the range and lowers the top by 15%: 0..100 becomes
    // 5..85.
    QCOMPARE(rangeOf(shown.view, 1), qMakePair(5.0, 85.0));
    // The range is put back first because the shares are taken of the current range. Zooming out
    // from 5..85, which is 80 wide, would not give the round -5..115.
    shown.view.setTrendMinMax(1, 0, 100);
    shown.view.zoomOut();
    QCOMPARE(rangeOf(shown.view, 1), qMakePair(-5.0, 115.0));
    QVERIFY(!shown.view.trend(1)->autoNominal);

    // A double click zooms in as the slot does; a digital curve stays.
    shown.view.addTrend(s("D"), QString(), 2, s("D"), s("0"), s("1"), Qt::red, false, true,
                        QString());
    // Curve 1 starts from 0..100 again, so the double click must give the same 5..85 as zoomIn
    // did.
    shown.view.setTrendMinMax(1, 0, 100);
    // The double click is sent without a press before it, so no drag is begun.
    sendMouse(shown.view, QEvent::MouseButtonDblClick, plotCentre(shown.view), Qt::LeftButton);
    QCOMPARE(rangeOf(shown.view, 1), qMakePair(5.0, 85.0));
    QCOMPARE(rangeOf(shown.view, 2), qMakePair(0.0, 1.0));
}

void tst_SmartTrendInteraction::aDragPansThePeriodAndTheLocksHoldIt()
{
    ShownView shown;
    addAnalog(shown.view, 1, "0", "100");
    QDateTime begin;
    QDateTime end;
    // A drag is a press at the centre, one move and a release at the same spot as the move. It
    // starts from the current plot centre each time.
    const auto drag = [&shown](const QPoint &by) {
        const QPoint from = plotCentre(shown.view);
        sendMouse(shown.view, QEvent::MouseButtonPress, from, Qt::LeftButton);
        sendMouse(shown.view, QEvent::MouseMove, from + by, Qt::LeftButton);
        sendMouse(shown.view, QEvent::MouseButtonRelease, from + by, Qt::LeftButton);
    };
    // Dragging to the right pulls earlier times into view: 10 pixels at 100 s each move both ends
    // back by 1000 s.
    drag(QPoint(10, 0));
    shown.view.getPeriod(begin, end);
    QCOMPARE(begin, interactionStart.addDays(-1).addSecs(-1000));
    QCOMPARE(end, interactionStart.addSecs(-1000));
    // The axis has to follow the period, not just the stored dates.
    QCOMPARE(shown.view.timeAxis()->min(), begin);

    // With the time locked, the same 10 pixels sideways do nothing and only the 40 pixels upwards
    // count.
    shown.view.setLockPanX(true);
    drag(QPoint(10, -40)); // up: the curves follow, the range goes down
    shown.view.getPeriod(begin, end);
    QCOMPARE(end, interactionStart.addSecs(-1000));
    const QPair<double, double> moved = rangeOf(shown.view, 1);
    // Only the direction is checked: both ends have gone down from 0 and 100.
    QVERIFY(moved.first < 0 && moved.second < 100);

    shown.view.setLockPanX(false);
    shown.view.setLockPanY(true);
    // Now the values are locked and the time is free. Ten pixels to the left undo the first drag,
    // so the end is back at the start time while the value range stays as the second drag left it.
    drag(QPoint(-10, 40));
    QCOMPARE(rangeOf(shown.view, 1), moved);
    shown.view.getPeriod(begin, end);
    QCOMPARE(end, interactionStart);
}

void tst_SmartTrendInteraction::aRightClickOpensTheSettingsOfAStationGraph()
{
    ScriptedPrompter prompter;
    QString title;
    // The answer must be ready before the click, since it is what closes the dialog. It notes the
    // dialog's class name and rejects it.
    prompter.answerDialog([&title](QDialog &dialog) {
        title = QString::fromLatin1(dialog.metaObject()->className());
        return int(QDialog::Rejected);
    });
    // The station's name makes this a station graph; the other tests use the plain name "North".
    ShownView shown(s("GRAPHMODULE 007"));
    sendMouse(shown.view, QEvent::MouseButtonPress, plotCentre(shown.view), Qt::RightButton);
    // The dialog may open only after the press has been handled, so the check keeps the event loop
    // running until the title is filled in.
    QTRY_COMPARE(title, s("GMTrendSettings"));
}

void tst_SmartTrendInteraction::aRightClickBetweenTheRulersZoomsToThem()
{
    ShownView shown;
    shown.view.setRulerVisible(true);
    QCoreApplication::processEvents();
    // The rulers work with the plot area rounded to whole pixels, so the expected positions must
    // be based on the same rounded rectangle.
    const QRectF plot = QRectF(shown.view.chart()->plotArea().toRect());
    // The start and the span are noted before the zoom, because the expected times are counted on
    // the old axis.
    const QDateTime min = shown.view.timeAxis()->min();
    const qint64 span = min.secsTo(shown.view.timeAxis()->max());
    shown.view.firstRuler()->moveTo(QPointF(plot.left() + plot.width() / 4, plot.top()));
    shown.view.secondRuler()->moveTo(QPointF(plot.left() + plot.width() / 2, plot.top()));

    // Outside the interval nothing happens.
    const QPoint outside(int(plot.left() + plot.width() * 0.75), int(plot.center().y()));
    // The rulers stand at 1/4 and 1/2 of the width; this click at 3/4 is to the right of both.
    sendMouse(shown.view, QEvent::MouseButtonPress, outside, Qt::RightButton);
    QCOMPARE(shown.view.timeAxis()->min(), min);

    const QPoint between(int(plot.left() + plot.width() * 0.4), int(plot.center().y()));
    // At 0.4 of the width the click falls between the rulers, and the interval between them
    // becomes the whole axis. With a day on the axis that is roughly its second quarter, from 6 to
    // 12 hours after the old start.
    sendMouse(shown.view, QEvent::MouseButtonPress, between, Qt::RightButton);
    const auto width = qint64(plot.width());
    QCOMPARE(shown.view.timeAxis()->min(),
             SmartTrendView::timeAtX(min, span, width, plot.width() / 4));
    QCOMPARE(shown.view.timeAxis()->max(),
             SmartTrendView::timeAtX(min, span, width, plot.width() / 2));
    // The ruler keeps its place in pixels while the axis changes under it, so it now marks another
    // time.
    QCOMPARE(shown.view.firstRuler()->pos().x(), plot.left() + plot.width() / 4);
}

void tst_SmartTrendInteraction::aPressNearARulerDragsTheRuler()
{
    ShownView shown;
    addAnalog(shown.view, 1, "0", "100");
    shown.view.setRulerVisible(true);
    QCoreApplication::processEvents();
    const QRectF plot = QRectF(shown.view.chart()->plotArea().toRect());
    shown.view.firstRuler()->moveTo(QPointF(plot.left() + 100, plot.top()));
    // Three pixels beside the ruler at 100: close enough to take hold of it.
    const QPoint grip(int(plot.left()) + 103, int(plot.center().y()));
    sendMouse(shown.view, QEvent::MouseButtonPress, grip, Qt::LeftButton);
    sendMouse(shown.view, QEvent::MouseMove, grip + QPoint(50, 0), Qt::LeftButton);
    sendMouse(shown.view, QEvent::MouseButtonRelease, grip + QPoint(50, 0), Qt::LeftButton);
    // The ruler moves by the distance dragged and does not jump to the pointer: 100 + 50 gives
    // 150, though the pointer ended at 153.
    QCOMPARE(shown.view.firstRuler()->pos().x(), plot.left() + 150);
    QDateTime begin;
    QDateTime end;
    shown.view.getPeriod(begin, end);
    QCOMPARE(end, interactionStart); // the chart did not pan
    // Dragged beyond the plot it stops at the edge.
    const QPoint again(int(plot.left()) + 150, int(plot.center().y()));
    sendMouse(shown.view, QEvent::MouseButtonPress, again, Qt::LeftButton);
    // Unchecked, 600 pixels to the left would put the ruler at -450 from the plot's left edge.
    sendMouse(shown.view, QEvent::MouseMove, again + QPoint(-600, 0), Qt::LeftButton);
    QCOMPARE(shown.view.firstRuler()->pos().x(), plot.left());
}

void tst_SmartTrendInteraction::freshRulersStandAtThePlotEdges()
{
    ShownView shown;
    shown.view.setRulerVisible(true);
    QCoreApplication::processEvents();
    const QRectF plot = QRectF(shown.view.chart()->plotArea().toRect());
    QCOMPARE(shown.view.firstRuler()->pos(), plot.topLeft());
    // The right edge is left plus width. QRect::right() would give one pixel less.
    QCOMPARE(shown.view.secondRuler()->pos(), QPointF(plot.left() + plot.width(), plot.top()));
    QCOMPARE(shown.view.firstRuler()->labelRow, 0);
    QCOMPARE(shown.view.secondRuler()->labelRow, 1);
    const QDateTime min = shown.view.timeAxis()->min();
    // The labels show the times at the ends of the axis, as each ruler stands on one edge.
    QCOMPARE(shown.view.firstRuler()->label(), min.toString(s("dd-MM-yyyy hh:mm:ss")));
    QCOMPARE(shown.view.secondRuler()->label(),
             shown.view.timeAxis()->max().toString(s("dd-MM-yyyy hh:mm:ss")));
    const QPointF box = shown.view.rulerInfo()->position();
    // Placed at the view's right, 165 pixels (the box and a gap) in from its last pixel.
    QCOMPARE(box.x(), qreal(shown.view.geometry().x() + 964 - 1 - 165));
    // Whole-number division: a third of 500 is 166 here.
    QCOMPARE(box.y(), qreal(500 / 3));

    // A resize keeps an untouched ruler on its edge.
    shown.view.resize(800, 500);
    const QRect resized = shown.view.chart()->plotArea().toRect();
    // The ruler follows through later events, so the comparison is repeated until it has arrived
    // or time runs out.
    QTRY_COMPARE(shown.view.secondRuler()->pos().x(), qreal(resized.left() + resized.width()));
}

void tst_SmartTrendInteraction::theInfoBoxCountsHiddenCurvesAndShowsDecimals()
{
    ShownView shown;
    // The sample lies one hour before the end of the period, at 11:00, so it falls between the two
    // rulers on the edges.
    const QDateTime ten = interactionStart.addSecs(-3600);
    for (int nr = 1; nr <= 3; ++nr) {
        addAnalog(shown.view, nr, "0", "20");
        shown.view.receiveSmartTrendData(
            0, 0, QStringLiteral("C%1;%2|12.345").arg(nr).arg(ten.toString(s("yyyyMMddHHmmss"))).toLatin1());
    }
    // Only curve 1 gets a decimal, so it can be compared with curve 3, which has the same sample
    // and the default setting.
    shown.view.setTrendDecimals(1, 1);
    shown.view.setTrendVisible(2, false);
    shown.view.drawTrends();
    shown.view.setRulerVisible(true);
    const QRectF box = shown.view.rulerInfo()->boundingRect();
    const qreal line = QFontMetricsF(QFont()).height();
    QCOMPARE(box.width(), 160.0);
    // Three curves give a box of four lines plus 10 pixels: the hidden curve 2 still takes its
    // line.
    QCOMPARE(box.height(), 4 * line + 10);
    const RulerInfoEntry first = shown.view.rulerInfo()->entries().value(1);
    QVERIFY(!shown.view.rulerInfo()->entries().value(2).visible);
    // The first ruler stands before the sample, the second after it.
    QCOMPARE(first.valueAtFirst, s("-"));
    // One decimal turns 12.345 into 12.3; curve 3 without that setting shows 12.
    QCOMPARE(first.valueAtSecond, s("12.3"));
    // A difference needs a value at both rulers, and the first one has none.
    QCOMPARE(first.difference, s("-"));
    QCOMPARE(shown.view.rulerInfo()->entries().value(3).valueAtSecond, s("12"));
}

void tst_SmartTrendInteraction::eachCurveIsDrawnInItsColour()
{
    ShownView shown;
    const QColor colours[] = {QColor(220, 0, 0), QColor(0, 160, 0)};
    const QDateTime from = interactionStart.addDays(-1);
    for (int nr = 1; nr <= 2; ++nr) {
        addAnalog(shown.view, nr, "0", "10", colours[nr - 1]);
        QByteArray body = QByteArray("C") + QByteArray::number(nr);
        // Samples every half hour with both ends included give 49 points at one constant value, 3
        // or 7. The two curves are thus level lines that never cross.
        for (int minute = 0; minute <= 24 * 60; minute += 30)
            body += ';' + from.addSecs(minute * 60).toString(s("yyyyMMddHHmmss")).toLatin1() +
                    '|' + QByteArray::number(nr == 1 ? 3 : 7);
        shown.view.receiveSmartTrendData(0, 0, body);
    }
    shown.view.drawTrends();
    QCoreApplication::processEvents();
    const QImage grab = shown.view.grab().toImage();
    for (int nr = 1; nr <= 2; ++nr) {
        QtCharts::QLineSeries *line = shown.view.series(nr);
        QVERIFY(line->count() > 10);
        int hits = 0;
        // The first two and last two points are skipped, where a line runs into the plot's edge.
        // Of 49 points this tests every fourth, 12 in all.
        for (int i = 2; i < line->count() - 2; i += 4) {
            // Passing the series makes the chart convert with that curve's own axes.
            const QPoint at = shown.view.chart()->mapToPosition(line->at(i), line).toPoint();
            // Rounding can put the drawn line one pixel row off, so the rows above and below count
            // too. The break lets a point count once at most.
            for (int dy = -1; dy <= 1; ++dy)
                if (grab.pixelColor(at + QPoint(0, dy)) == colours[nr - 1]) {
                    ++hits;
                    break;
                }
        }
        // Three exact matches are enough, because pixels blended by smoothing differ from the pure
        // colour and do not count.
        QVERIFY2(hits >= 3, qPrintable(QString::number(hits)));
    }
}

void tst_SmartTrendInteraction::hoveringAPointShowsItsStampAndValue()
{
    ShownView shown;
    const QDateTime noon(QDate(2024, 3, 1), QTime(12, 0));
    // The period runs from 11:00 to 13:00, with noon in its middle.
    shown.view.setNewDates(noon.addSecs(-3600), noon.addSecs(3600));
    shown.view.addTrend(s("D"), QString(), 1, s("D"), s("0"), s("1"), Qt::red, false, true,
                        QString());
    shown.view.addTrend(s("L"), QString(), 2, s("L"), s("0"), s("10"), Qt::blue, false, false,
                        QString());
    shown.view.setTrendUnit(2, s("m"));
    // Both curves get the value 0 at 11:30 and 1 at 12:30.
    for (const char *reference : {"D", "L"})
        shown.view.receiveSmartTrendData(
            0, 0,
            QByteArray(reference) + ';' + noon.addSecs(-1800).toString(s("yyyyMMddHHmmss")).toLatin1() +
                "|0;" + noon.addSecs(1800).toString(s("yyyyMMddHHmmss")).toLatin1() + "|1");
    shown.view.drawTrends();
    const QPointF point(double(noon.toMSecsSinceEpoch()), 0.9);
    // The signal is emitted directly, so the test does not depend on where a real pointer is.
    emit shown.view.series(1)->hovered(point, true);
    QVERIFY(shown.view.callout() && shown.view.callout()->isVisible());
    // The digital curve shows the hovered 0.9 as 1. The value comes from the point passed along,
    // for the last sample before noon is 0.
    QCOMPARE(shown.view.callout()->text(), s("01-03-2024 12:00:00\nValue: 1"));
    emit shown.view.series(2)->hovered(QPointF(point.x(), 2.25), true);
    // An analog value is shown with its decimals and unit; 2.25 again comes from the signal, as
    // the samples do not go above 1.
    QCOMPARE(shown.view.callout()->text(), s("01-03-2024 12:00:00\nValue: 2.25 m"));
    emit shown.view.series(2)->hovered(point, false);
    QVERIFY(!shown.view.callout()->isVisible());
    // A point the chart maps outside the plot changes nothing.
    emit shown.view.series(2)->hovered(QPointF(point.x() + 86400000.0, 5), true);
    QVERIFY(!shown.view.callout()->isVisible());
}

void tst_SmartTrendInteraction::theBalloonGoesWhenTheCurvesMove_data()
{
    QTest::addColumn<QString>("move");
    // Each text is both the row's name and the value the test compares. "period" is the one
    // handled by the final else, where a misspelt text would end up as well.
    for (const char *move : {"drag", "arrow key", "double click", "plus key", "period"})
        QTest::newRow(move) << s(move);
}

/// The balloon points at the value under the pointer; once the curves move away under it, it
/// goes rather than stay behind pointing at another place.
void tst_SmartTrendInteraction::theBalloonGoesWhenTheCurvesMove()
{
    QFETCH(QString, move);
    ShownView shown;
    const QDateTime noon(QDate(2024, 3, 1), QTime(12, 0));
    shown.view.setNewDates(noon.addSecs(-3600), noon.addSecs(3600));
    addAnalog(shown.view, 1, "0", "10");
    // The samples are 2 at 11:30 and 4 at 12:30, so the line passes through 3 at noon, the point
    // hovered below.
    shown.view.receiveSmartTrendData(
        0, 0,
        QByteArray("C1;") + noon.addSecs(-1800).toString(s("yyyyMMddHHmmss")).toLatin1() + "|2;" +
            noon.addSecs(1800).toString(s("yyyyMMddHHmmss")).toLatin1() + "|4");
    shown.view.drawTrends();
    emit shown.view.series(1)->hovered(QPointF(double(noon.toMSecsSinceEpoch()), 3), true);
    // The balloon must be seen to be there first, or its absence at the end would prove nothing.
    QVERIFY(shown.view.callout() && shown.view.callout()->isVisible());

    const QPoint centre = plotCentre(shown.view);
    if (move == s("drag")) {
        sendMouse(shown.view, QEvent::MouseButtonPress, centre, Qt::LeftButton);
        sendMouse(shown.view, QEvent::MouseMove, centre + QPoint(30, 0), Qt::LeftButton);
        sendMouse(shown.view, QEvent::MouseButtonRelease, centre + QPoint(30, 0), Qt::LeftButton);
    } else if (move == s("arrow key")) {
        // While the key is held, the clock is moved on by one interval and the timer step is
        // called by hand. The movement thus happens without waiting for a real timer.
        QTest::keyPress(&shown.view, Qt::Key_Right);
        shown.clock.advanceMs(SmartTrendView::kineticIntervalMs);
        shown.view.kineticTimerEvent();
        QTest::keyRelease(&shown.view, Qt::Key_Right);
    } else if (move == s("double click")) {
        sendMouse(shown.view, QEvent::MouseButtonDblClick, centre, Qt::LeftButton);
    } else if (move == s("plus key")) {
        QTest::keyClick(&shown.view, Qt::Key_Plus);
    } else {
        // The period shifts half an hour later, from 11:00-13:00 to 11:30-13:30, so the curve
        // slides under a pointer that stays where it is.
        shown.view.setNewDates(noon.addSecs(-1800), noon.addSecs(5400));
    }
    QVERIFY(!shown.view.callout()->isVisible());
}

// Widgets and drawing need a full QApplication.
QTEST_MAIN(tst_SmartTrendInteraction)
#include "tst_smarttrendinteraction.moc"

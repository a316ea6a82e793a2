// Copyright (c) Vistrel developers
// The range slider's numbers: values against handle positions, tracking off, the signals; and
// the widget turning a drag into positions and a release into values.
#include "rangeslider/doublerangeslider.h"
#include "rangeslider/rangeslider.h"
#include "rangeslider/rangeslidermodel.h"

#include <QSignalSpy>
#include <QTest>

// Checks how a range slider keeps handle positions and values as two separate pairs, first on
// RangeSliderModel alone and then through the two slider widgets under synthetic mouse events. The
// model tests set one pair and read both back, while QSignalSpy objects count how often a change
// is reported. The widget tests take their mouse coordinates from pixelOf, so they set the size
// and range before they ask for a pixel. Each test builds its own model or slider, so no state
// passes from one slot to the next.
class tst_RangeSliderModel : public QObject
{
    Q_OBJECT
private slots:
    void setValuesMovesHandlesAndReports();
    void clampsAndOrders_data();
    void clampsAndOrders();
    void trackingOffKeepsValuesUntilRelease();
    void trackingOnValuesFollowHandles();
    void narrowingRangeClampsValues();
    void dragMovesNearestHandleAndReleaseSetsValues();
    void wholeNumberSliderSnapsDraggedHandles();
};

void tst_RangeSliderModel::setValuesMovesHandlesAndReports()
{
    RangeSliderModel model;
    model.setRange(0, 365);
    // The spy is attached after setRange, so only signals from the value setters below are
    // counted.
    QSignalSpy values(&model, &RangeSliderModel::valuesChanged);
    model.setValues(10, 40);
    QCOMPARE(model.minimumPosition(), 10.0);
    QCOMPARE(model.maximumPosition(), 40.0);
    QCOMPARE(values.count(), 1);
    QCOMPARE(values.at(0).at(0).toDouble(), 10.0);
    QCOMPARE(values.at(0).at(1).toDouble(), 40.0);
    // The same values again are no change.
    model.setValues(10, 40);
    QCOMPARE(values.count(), 1);
    // Replaces only the upper value: 10 and 40 become 10 and 60, reported by one more signal.
    model.setMaximumValue(60);
    QCOMPARE(values.count(), 2);
    QCOMPARE(model.minimumValue(), 10.0);
    QCOMPARE(model.maximumValue(), 60.0);
}

// One expected pair per row serves both values and positions, because both follow the same
// clamping and ordering.
void tst_RangeSliderModel::clampsAndOrders_data()
{
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("expectedLower");
    QTest::addColumn<double>("expectedUpper");
    QTest::newRow("inside") << 5.0 << 50.0 << 5.0 << 50.0;
    QTest::newRow("swapped") << 50.0 << 5.0 << 5.0 << 50.0;
    // Each end is clamped by itself: -10 rises to 0 and 500 falls to 100.
    QTest::newRow("below and above") << -10.0 << 500.0 << 0.0 << 100.0;
    // The model works in doubles and does no rounding; whole numbers are the business of the
    // RangeSlider widget, tested in the last slot.
    QTest::newRow("fractions kept") << 10.9 << 40.2 << 10.9 << 40.2;
}

void tst_RangeSliderModel::clampsAndOrders()
{
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(double, expectedLower);
    QFETCH(double, expectedUpper);
    RangeSliderModel model;
    model.setRange(0, 100);
    model.setValues(lower, upper);
    QCOMPARE(model.minimumValue(), expectedLower);
    QCOMPARE(model.maximumValue(), expectedUpper);
    model.setPositions(lower, upper);
    QCOMPARE(model.minimumPosition(), expectedLower);
    QCOMPARE(model.maximumPosition(), expectedUpper);
}

// With tracking off, moving a handle changes only its position; the values stay at 10 and 20 until
// release copies the positions over.
void tst_RangeSliderModel::trackingOffKeepsValuesUntilRelease()
{
    RangeSliderModel model;
    model.setRange(0, 100);
    model.setValues(10, 20);
    model.setTracking(false);
    QSignalSpy values(&model, &RangeSliderModel::valuesChanged);
    QSignalSpy positions(&model, &RangeSliderModel::positionsChanged);
    QSignalSpy released(&model, &RangeSliderModel::sliderReleased);

    // The upper handle has to move first. With the handles at 10 and 20, a lower position of 30
    // would be stopped at 20.
    model.setMaximumPosition(70);
    model.setMinimumPosition(30);
    QCOMPARE(positions.count(), 2);
    QCOMPARE(values.count(), 0);
    QCOMPARE(model.minimumValue(), 10.0);
    QCOMPARE(model.maximumValue(), 20.0);
    // A handle never passes the other.
    model.setMinimumPosition(90);
    QCOMPARE(model.minimumPosition(), 70.0);

    // Both values change here, from 10 and 20 to 70 and 70, yet they are reported by a single
    // valuesChanged.
    model.release();
    QCOMPARE(values.count(), 1);
    QCOMPARE(model.minimumValue(), 70.0);
    QCOMPARE(model.maximumValue(), 70.0);
    QCOMPARE(released.count(), 1);
    // A release without a move still reports the release, but no value change.
    model.release();
    QCOMPARE(values.count(), 1);
    QCOMPARE(released.count(), 2);
}

// Tracking is on in a new model, so setPositions changes the values at once, with one signal for
// the pair.
void tst_RangeSliderModel::trackingOnValuesFollowHandles()
{
    RangeSliderModel model;
    model.setRange(0, 100);
    QSignalSpy values(&model, &RangeSliderModel::valuesChanged);
    model.setPositions(25, 75);
    QCOMPARE(values.count(), 1);
    QCOMPARE(model.minimumValue(), 25.0);
    QCOMPARE(model.maximumValue(), 75.0);
}

void tst_RangeSliderModel::narrowingRangeClampsValues()
{
    RangeSliderModel model;
    model.setRange(0, 400);
    model.setValues(100, 380);
    QSignalSpy values(&model, &RangeSliderModel::valuesChanged);
    // The upper value 380 falls to the new end 200 and takes its handle along; the lower value 100
    // still fits.
    model.setRange(0, 200);
    QCOMPARE(model.maximumValue(), 200.0);
    QCOMPARE(model.maximumPosition(), 200.0);
    QCOMPARE(values.count(), 1);
}

void tst_RangeSliderModel::dragMovesNearestHandleAndReleaseSetsValues()
{
    DoubleRangeSlider slider;
    slider.resize(210, 24);
    slider.setRange(0, 200);
    slider.setValues(0, 200);
    slider.setTracking(false);
    QSignalSpy values(&slider, &DoubleRangeSlider::valuesChanged);
    QSignalSpy released(&slider, &DoubleRangeSlider::sliderReleased);

    const int y = slider.height() / 2;
    const QPoint upperHandle(qRound(slider.pixelOf(200)), y);
    const QPoint middle(qRound(slider.pixelOf(100)), y);
    QTest::mousePress(&slider, Qt::LeftButton, {}, upperHandle);
    // The event is built by hand so that it names the left button as held, which makes the move a
    // drag.
    QMouseEvent move(QEvent::MouseMove, middle, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&slider, &move);
    // The mouse sits on a whole pixel, so the position is only near 100 and is rounded before
    // comparing.
    QCOMPARE(qRound(slider.maximumPosition()), 100);
    QCOMPARE(slider.maximumValue(), 200.0);
    QCOMPARE(values.count(), 0);

    QTest::mouseRelease(&slider, Qt::LeftButton, {}, middle);
    QCOMPARE(released.count(), 1);
    QCOMPARE(values.count(), 1);
    QCOMPARE(qRound(slider.maximumValue()), 100);
    QCOMPARE(slider.minimumValue(), 0.0);
}

void tst_RangeSliderModel::wholeNumberSliderSnapsDraggedHandles()
{
    RangeSlider slider;
    slider.resize(310, 24);
    slider.setRange(0, 7);
    // The handles start at opposite ends, so a press at the pixel of 0 picks up the lower one.
    slider.setValues(0, 7);
    const int y = slider.height() / 2;
    // 3.3 lies between two steps. The value must come out as exactly 3, so the check below does no
    // rounding of its own.
    const QPoint nearThree(qRound(slider.pixelOf(3.3)), y);
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(qRound(slider.pixelOf(0)), y));
    QMouseEvent move(QEvent::MouseMove, nearThree, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&slider, &move);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, nearThree);
    QCOMPARE(slider.minimumValue(), 3.0);
}

QTEST_MAIN(tst_RangeSliderModel)
#include "tst_rangeslidermodel.moc"

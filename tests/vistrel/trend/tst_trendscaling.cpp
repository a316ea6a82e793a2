// Copyright (c) Vistrel developers
#include "trend/fixedvaluetrend.h"
#include "trend/nicenumbers.h"
#include "trend/trend.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

// The autoscale rule as a plain stepwise reading of it gives, with a bound on its loops so that
// a range it cannot finish ends the test instead of hanging it.
bool stepwiseAutoScale(float receivedMin, float receivedMax, unsigned n, double s, float &min,
                       float &max)
{
    // One counter is shared by all the loops, so this limits the total work and not each loop on
    // its own.
    constexpr long long bound = 20'000'000;
    long long loops = 0;
    // Taken in double, because the difference of two floats can overflow or lose digits in float.
    const double range = double(receivedMax) - double(receivedMin);
    // Makes the step fine enough that n of them do not exceed the range. For 0 to 1 with 7 steps
    // of 0.5, 3.5 is too much, so the step becomes 0.05.
    while (n * s > range) {
        const double smaller = s / 10;
        // Repeated division ends at zero for an empty range, so the loop stops before the step
        // would vanish.
        if (!(smaller > 0))
            break;
        s = smaller;
    }
    double interval = 0;
    // Finds the smallest multiple of the step with which n intervals cover the range. For 0 to 10
    // with 7 steps of 0.5 it is 1.5, as 7 * 1.0 is too short and 7 * 1.5 is 10.5.
    while (n * interval < range) {
        interval += s;
        if (++loops > bound)
            return false;
    }
    double lower = 0;
    double upper = 0;
    for (;;) {
        // Scales that reach 0 or above are laid on multiples of the interval counted from 0.
        // Wholly negative ranges are counted from their own minimum.
        const double start = receivedMax >= 0 ? 0 : double(receivedMin);
        upper = start;
        while (upper < receivedMax) {
            upper += interval;
            if (++loops > bound)
                return false;
        }
        lower = upper - n * interval;
        // Rounding the top up can lift the bottom above the minimum, and then a wider interval is
        // tried. For 12 to 31 in two steps, interval 10 gives 20 to 40, which misses 12, while 11
        // gives 11 to 33.
        if (lower <= receivedMin)
            break;
        interval += s;
    }
    // Moves the scale up by whole intervals while the minimum stays covered. For -10 to -2 the
    // first result is -11.5 to -1, and one shift of 1.5 makes it -10 to 0.5.
    while (lower + interval <= receivedMin) {
        lower += interval;
        upper += interval;
        if (++loops > bound)
            return false;
    }
    min = float(lower);
    max = float(upper);
    return true;
}

// The scale starts at -123 to 456, which no rule here would produce from the test ranges, so a
// test can tell a kept scale from a computed one.
Trend received(float min, float max)
{
    Trend curve;
    curve.receivedMin = min;
    curve.receivedMax = max;
    curve.min = -123.0F;
    curve.max = 456.0F;
    return curve;
}

} // namespace

// Most cases take rows from the _data slot of the same name, set up a Trend and check both the
// values handed back and the scale stored in it. Autoscaling is checked in three ways: against the
// stepwise helper, against fixed values, and by its properties where the helper would take too
// long. Unusable input has its own rows, since keeping the old scale is part of what callers can
// rely on. The tick and nice number functions are called directly, without a Trend.
class tst_TrendScaling : public QObject
{
    Q_OBJECT
private slots:
    void readableTickCounts_data();
    void readableTickCounts();
    void unitsPerPixelOfThePlotRect_data();
    void unitsPerPixelOfThePlotRect();
    void mapsTimeAndPixels();
    void niceScaleRoundsTheReceivedRange_data();
    void niceScaleRoundsTheReceivedRange();
    void niceScaleKeepsTheScaleWithoutAFiniteRange_data();
    void niceScaleKeepsTheScaleWithoutAFiniteRange();
    void autoScaleGivesTheStepwiseResults_data();
    void autoScaleGivesTheStepwiseResults();
    void autoScaleLeavesUnusableRangesAlone_data();
    void autoScaleLeavesUnusableRangesAlone();
    void autoScaleCoversHugeRanges_data();
    void autoScaleCoversHugeRanges();
    void fixedValueLineAutoScalesAroundItsValue();
    void digitalLanes_data();
    void digitalLanes();
    void niceNumbers_data();
    void niceNumbers();
    void tickCounts_data();
    void tickCounts();
};

void tst_TrendScaling::unitsPerPixelOfThePlotRect_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<float>("min");
    QTest::addColumn<float>("max");
    QTest::addColumn<double>("unitsPerPixel");
    // 100 units over 200 pixels give 0.5. The rows below have no usable span or height, and each
    // falls back to 1.
    QTest::newRow("200 high") << QRect(0, 0, 50, 200) << 0.0F << 100.0F << 0.5;
    QTest::newRow("empty scale") << QRect(0, 0, 50, 200) << 5.0F << 5.0F << 1.0;
    QTest::newRow("inverted scale") << QRect(0, 0, 50, 200) << 10.0F << 5.0F << 1.0;
    QTest::newRow("no height") << QRect(0, 10, 50, 0) << 0.0F << 100.0F << 1.0;
    QTest::newRow("negative height")
        << QRect(QPoint(0, 10), QPoint(50, 5)) << 0.0F << 100.0F << 1.0;
    QTest::newRow("not a number") << QRect(0, 0, 50, 200) << 0.0F
                                  << std::numeric_limits<float>::quiet_NaN() << 1.0;
}

void tst_TrendScaling::unitsPerPixelOfThePlotRect()
{
    QFETCH(QRect, rect);
    QFETCH(float, min);
    QFETCH(float, max);
    QFETCH(double, unitsPerPixel);
    Trend curve;
    curve.setMinMax(min, max);
    curve.setPlotRect(rect);
    // The rectangle is kept as given even when its height is unusable. Only the factor falls back.
    QCOMPARE(curve.plotRect, rect);
    QCOMPARE(curve.unitsPerPixel, unitsPerPixel);
}

// The plot starts at x = 10 and is 360 pixels wide, which at 10 seconds per pixel is exactly the
// hour of the data period.
void tst_TrendScaling::mapsTimeAndPixels()
{
    Trend curve;
    const QDateTime begin(QDate(2024, 5, 1), QTime(10, 0));
    curve.setDataPeriod(begin, begin.addSecs(3600));
    curve.setPlotRect(QRect(10, 0, 360, 100));
    curve.setSecsPerPixel(10.0);
    QCOMPARE(curve.xToTime(10), begin);
    // Fractions of a pixel count: (190.5 - 10) * 10 is 1805 seconds.
    QCOMPARE(curve.xToTime(190.5), begin.addSecs(1805));
    // The right edge still belongs to the period and gives its end, while a point left of the plot
    // gives an invalid time.
    QCOMPARE(curve.xToTime(370), begin.addSecs(3600));
    QVERIFY(!curve.xToTime(-1).isValid());
    QCOMPARE(curve.timeToX(begin.addSecs(1800)), 190.0);
    // An invalid time maps to 0, which lies left of this plot.
    QCOMPARE(curve.timeToX(QDateTime()), 0.0);

    // An empty period has no time for any pixel, and a reversed one maps even its own begin to 0,
    // although the rectangle and the pixel scale are still set.
    curve.setDataPeriod(begin, begin);
    QVERIFY(!curve.xToTime(50).isValid());
    curve.setDataPeriod(begin, begin.addSecs(-60));
    QCOMPARE(curve.timeToX(begin), 0.0);
}

void tst_TrendScaling::niceScaleRoundsTheReceivedRange_data()
{
    QTest::addColumn<float>("receivedMin");
    QTest::addColumn<float>("receivedMax");
    QTest::addColumn<float>("min");
    QTest::addColumn<float>("max");
    QTest::addColumn<int>("steps");
    QTest::newRow("0 to 10") << 0.0F << 10.0F << 0.0F << 10.0F << 10;
    QTest::newRow("12.3 to 47.9") << 12.3F << 47.9F << 10.0F << 50.0F << 7;
    QTest::newRow("thousandths") << 0.5F << 0.6F << 0.49F << 0.61F << 10;
    // A single value still gets a scale with some height, 5 to 6. Its step count is marked -1,
    // which leaves it unchecked.
    QTest::newRow("one value") << 5.0F << 5.0F << 5.0F << 6.0F << -1;
    QTest::newRow("negative") << -47.9F << -12.3F << -50.0F << -10.0F << 7;
}

void tst_TrendScaling::niceScaleRoundsTheReceivedRange()
{
    QFETCH(float, receivedMin);
    QFETCH(float, receivedMax);
    QFETCH(float, min);
    QFETCH(float, max);
    QFETCH(int, steps);
    Trend curve = received(receivedMin, receivedMax);
    float outMin = 0;
    float outMax = 0;
    int outSteps = 0;
    curve.niceScale(outMin, outMax, outSteps);
    // qFuzzyCompare is relative and cannot match against 0, so 1 is added to both sides for the
    // rows with a minimum of 0. No row has a maximum of 0.
    QVERIFY(qFuzzyCompare(outMin + 1.0F, min + 1.0F));
    QVERIFY(qFuzzyCompare(outMax, max));
    QCOMPARE(curve.min, outMin);
    QCOMPARE(curve.max, outMax);
    if (steps >= 0)
        QCOMPARE(outSteps, steps);
}

void tst_TrendScaling::niceScaleKeepsTheScaleWithoutAFiniteRange_data()
{
    const float infinity = std::numeric_limits<float>::infinity();
    const float largest = std::numeric_limits<float>::max();
    QTest::addColumn<float>("receivedMin");
    QTest::addColumn<float>("receivedMax");
    QTest::newRow("infinity") << infinity << infinity;
    QTest::newRow("up to infinity") << 0.0F << infinity;
    QTest::newRow("from minus infinity") << -infinity << 5.0F;
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 5.0F;
    // Both ends are finite here, but their difference overflows a float, so finite limits alone
    // are not enough to compute a scale.
    QTest::newRow("span beyond a float") << -largest << largest;
}

void tst_TrendScaling::niceScaleKeepsTheScaleWithoutAFiniteRange()
{
    QFETCH(float, receivedMin);
    QFETCH(float, receivedMax);
    Trend curve = received(receivedMin, receivedMax);
    float outMin = 0;
    float outMax = 0;
    // A step count that no scale could have, to show that it is left untouched. The limits start
    // at 0 instead, because they are expected to be overwritten with the kept scale.
    int outSteps = -7;
    curve.niceScale(outMin, outMax, outSteps);
    QCOMPARE(outMin, -123.0F);
    QCOMPARE(outMax, 456.0F);
    QCOMPARE(outSteps, -7);
    QCOMPARE(curve.min, -123.0F);
    QCOMPARE(curve.max, 456.0F);

    FixedValueTrend line(receivedMax, 1, -123.0F, 456.0F, Qt::red, false, QString());
    line.niceScale(outMin, outMax, outSteps);
    // The line scales around its own value, which is receivedMax here. Rows where that is finite
    // may well give a new scale, so they are not compared.
    if (!std::isfinite(receivedMax)) {
        QCOMPARE(outMin, -123.0F);
        QCOMPARE(outMax, 456.0F);
    }
}

void tst_TrendScaling::autoScaleGivesTheStepwiseResults_data()
{
    QTest::addColumn<float>("receivedMin");
    QTest::addColumn<float>("receivedMax");
    QTest::addColumn<unsigned>("steps");
    QTest::addColumn<double>("step");
    // Rows with two more columns check the examples' values as well.
    QTest::addColumn<float>("min");
    QTest::addColumn<float>("max");
    // Not a number marks a row without fixed limits, which is then compared with the stepwise
    // helper alone.
    const float any = std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("0 to 10") << 0.0F << 10.0F << 7u << 0.5 << 0.0F << 10.5F;
    QTest::newRow("12.3 to 47.9") << 12.3F << 47.9F << 7u << 0.5 << 11.0F << 49.5F;
    QTest::newRow("-10 to -2") << -10.0F << -2.0F << 7u << 0.5 << -10.0F << 0.5F;
    // The step shrinks from 0.5 to 0.05, and seven intervals of 0.15 reach 1.05.
    QTest::newRow("0 to 1") << 0.0F << 1.0F << 7u << 0.5 << 0.0F << 1.05F;
    QTest::newRow("across 0") << -3.7F << 12.2F << 7u << 0.5 << any << any;
    QTest::newRow("narrow, far from 0") << 1000.0F << 1010.0F << 7u << 0.5 << any << any;
    QTest::newRow("thousandths") << 0.001F << 0.002F << 7u << 0.5 << any << any;
    QTest::newRow("around 100") << 99.5F << 100.5F << 7u << 0.5 << any << any;
    QTest::newRow("negative, narrow") << -250.4F << -249.9F << 7u << 0.5 << any << any;
    QTest::newRow("step of a fifth") << 0.35F << 3.1F << 5u << 0.2 << any << any;
    QTest::newRow("step of a fifth, across 0") << -1.3F << 2.9F << 5u << 0.2 << any << any;
    QTest::newRow("ten steps of 0.25") << 3.0F << 17.0F << 10u << 0.25 << any << any;
    QTest::newRow("two steps") << 12.0F << 31.0F << 2u << 1.0 << any << any;
    QTest::newRow("one step, positive") << 2.0F << 9.0F << 1u << 0.5 << any << any;
    // The helper needs 285715 additions of 0.5 to reach its interval of 142857.5, which is well
    // within its bound.
    QTest::newRow("wide, long runs") << 0.0F << 1.0e6F << 7u << 0.5 << any << any;
    // Interval 14.5 puts the bottom at 500003.5, above the minimum, so the rule has to retry with
    // 15 and ends at 499995 to 500100.
    QTest::newRow("far from 0, long runs") << 5.0e5F << 5.0e5F + 100.0F << 7u << 0.5 << any << any;
}

void tst_TrendScaling::autoScaleGivesTheStepwiseResults()
{
    QFETCH(float, receivedMin);
    QFETCH(float, receivedMax);
    QFETCH(unsigned, steps);
    QFETCH(double, step);
    QFETCH(float, min);
    QFETCH(float, max);
    float stepwiseMin = 0;
    float stepwiseMax = 0;
    // The helper must have finished before its limits mean anything. On giving up it returns false
    // and does not write them.
    QVERIFY(stepwiseAutoScale(receivedMin, receivedMax, steps, step, stepwiseMin, stepwiseMax));

    Trend curve = received(receivedMin, receivedMax);
    float outMin = 0;
    float outMax = 0;
    curve.autoScale(outMin, outMax, steps, step);
    QCOMPARE(outMin, stepwiseMin);
    QCOMPARE(outMax, stepwiseMax);
    QCOMPARE(curve.min, outMin);
    QCOMPARE(curve.max, outMax);
    if (!qIsNaN(min)) {
        QVERIFY(qFuzzyCompare(outMin + 1.0F, min + 1.0F));
        QVERIFY(qFuzzyCompare(outMax, max));
    }
}

// For each row the rule has no usable answer, so the existing scale has to stay.
void tst_TrendScaling::autoScaleLeavesUnusableRangesAlone_data()
{
    QTest::addColumn<float>("receivedMin");
    QTest::addColumn<float>("receivedMax");
    QTest::addColumn<unsigned>("steps");
    QTest::addColumn<double>("step");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    QTest::newRow("one value") << 5.0F << 5.0F << 7u << 0.5;
    QTest::newRow("inverted") << 10.0F << 2.0F << 7u << 0.5;
    QTest::newRow("not a number") << nan << 4.0F << 7u << 0.5;
    QTest::newRow("infinite") << 0.0F << infinity << 7u << 0.5;
    QTest::newRow("no steps") << 0.0F << 10.0F << 0u << 0.5;
    QTest::newRow("no step size") << 0.0F << 10.0F << 7u << 0.0;
    QTest::newRow("negative step size") << 0.0F << 10.0F << 7u << -0.5;
    // Counted from 0, the top of the scale is at least one interval up, so a single interval below
    // it never reaches -2, however wide it gets.
    QTest::newRow("one step across 0") << -2.0F << 3.0F << 1u << 0.5;
}

void tst_TrendScaling::autoScaleLeavesUnusableRangesAlone()
{
    QFETCH(float, receivedMin);
    QFETCH(float, receivedMax);
    QFETCH(unsigned, steps);
    QFETCH(double, step);
    Trend curve = received(receivedMin, receivedMax);
    float outMin = 0;
    float outMax = 0;
    curve.autoScale(outMin, outMax, steps, step);
    QCOMPARE(curve.min, -123.0F);
    QCOMPARE(curve.max, 456.0F);
    // The caller still receives limits: the old scale is written to the outputs, which began at 0.
    QCOMPARE(outMin, -123.0F);
    QCOMPARE(outMax, 456.0F);
}

void tst_TrendScaling::autoScaleCoversHugeRanges_data()
{
    QTest::addColumn<float>("receivedMin");
    QTest::addColumn<float>("receivedMax");
    QTest::addColumn<unsigned>("steps");
    QTest::newRow("across 0") << -1.0e30F << 1.0e30F << 7u;
    // The maximum is close to the largest float, about 3.4e38, so the rounded top has little room
    // before it overflows.
    QTest::newRow("wide positive") << 0.0F << 3.0e38F << 7u;
    // Floats near 1e12 are 65536 apart, so the two ends are only three representable values from
    // each other.
    QTest::newRow("narrow, far out") << 1.0e12F << 1.0e12F + 2.0e5F << 7u;
    QTest::newRow("tiny step above 0") << 0.001F << 1.0e9F << 7u;
    QTest::newRow("far below 0") << -1.0e17F << -1.0e17F + 1.0e10F << 3u;
}

void tst_TrendScaling::autoScaleCoversHugeRanges()
{
    // A stepwise reading of the rule adds its step billions of times for these.
    QFETCH(float, receivedMin);
    QFETCH(float, receivedMax);
    QFETCH(unsigned, steps);
    Trend curve = received(receivedMin, receivedMax);
    float min = 0;
    float max = 0;
    curve.autoScale(min, max, steps, 0.5);
    // The limits are checked by what a scale has to fulfil: it covers the received range and
    // wastes little of its height.
    QVERIFY(min <= receivedMin);
    QVERIFY(max >= receivedMax);
    // No more than one step wasted at either end.
    const double stepSize = (double(max) - double(min)) / steps;
    // The extra thousandth allows for the rounding of the limits to float.
    QVERIFY(double(receivedMin) - double(min) <= stepSize * 1.001);
    QVERIFY(double(max) - double(receivedMax) <= stepSize * 1.001);
}

// The line's own value takes the place of the received range, so the scale moves along with it:
// from 0 to 100, both limits rise by exactly 100. Either way it spans 17.5, seven steps of 2.5.
void tst_TrendScaling::fixedValueLineAutoScalesAroundItsValue()
{
    FixedValueTrend line(0.0F, 9, 1.0F, 2.0F, Qt::red, false, QString());
    line.receivedMin = 50.0F; // not used by the line
    float min = 0;
    float max = 0;
    line.autoScale(min, max, 7, 0.5);
    QCOMPARE(min, -7.5F);
    QCOMPARE(max, 10.0F);
    QCOMPARE(line.min, -7.5F);
    line.setValue(100.0F);
    line.autoScale(min, max, 7, 0.5);
    QCOMPARE(min, 92.5F);
    QCOMPARE(max, 110.0F);

    // An empty range writes nothing at all.
    min = 1.0F;
    max = 2.0F;
    // Unlike a plain Trend, which hands its kept scale back here, the line leaves the outputs
    // alone. They hold 1 and 2 beforehand to show that.
    line.autoScale(min, max, 0, 0.0);
    QCOMPARE(min, 1.0F);
    QCOMPARE(max, 2.0F);
    QCOMPARE(line.max, 110.0F);
}

void tst_TrendScaling::digitalLanes_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<unsigned>("lanes");
    QTest::addColumn<float>("gap");
    QTest::addColumn<float>("min");
    QTest::addColumn<float>("max");
    // All lanes share one axis, and each curve shifts it so that its own 0 to 1 falls into its
    // lane. The rows fit a top of number * (1 + gap) and a height of lanes * (1 + gap) + gap: for
    // lane 1 and gap 0.1, the top is 1.1, the height 17.7 and the bottom -16.6.
    QTest::newRow("first of 16, gap 0.1") << 1 << 16u << 0.1F << -16.6F << 1.1F;
    QTest::newRow("first of 16, gap 0.6") << 1 << 16u << 0.6F << -24.6F << 1.6F;
    // Lane 16 has its 0 just one gap above the bottom, so higher numbers lie further down the
    // plot.
    QTest::newRow("last of 16, gap 0.6") << 16 << 16u << 0.6F << -0.6F << 25.6F;
}

void tst_TrendScaling::digitalLanes()
{
    QFETCH(int, number);
    QFETCH(unsigned, lanes);
    QFETCH(float, gap);
    QFETCH(float, min);
    QFETCH(float, max);
    Trend curve;
    curve.nr = number;
    float outMin = 0;
    float outMax = 0;
    curve.digitalLane(outMin, outMax, lanes, gap);
    QVERIFY(qFuzzyCompare(outMin, min));
    QVERIFY(qFuzzyCompare(outMax, max));
    QCOMPARE(curve.min, outMin);
    QCOMPARE(curve.max, outMax);
}

// Nice numbers are 1, 2 or 5 times a power of ten. Without ceiling a near one is chosen, which may
// be smaller, as with 25 giving 20. With ceiling the result is not below x, so 5.01 goes up to 10.
// Zero and negative input gives 1.
void tst_TrendScaling::niceNumbers_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("ceiling");
    QTest::addColumn<double>("nice");
    QTest::newRow("zero") << 0.0 << false << 1.0;
    QTest::newRow("negative") << -5.0 << true << 1.0;
    QTest::newRow("1.4") << 1.4 << false << 1.0;
    QTest::newRow("1.5") << 1.5 << false << 2.0;
    QTest::newRow("3") << 3.0 << false << 5.0;
    QTest::newRow("7") << 7.0 << false << 10.0;
    QTest::newRow("25") << 25.0 << false << 20.0;
    QTest::newRow("0.03") << 0.03 << false << 0.05;
    QTest::newRow("ceiling 1") << 1.0 << true << 1.0;
    QTest::newRow("ceiling 1.01") << 1.01 << true << 2.0;
    QTest::newRow("ceiling 5") << 500.0 << true << 500.0;
    QTest::newRow("ceiling 5.01") << 5.01 << true << 10.0;
}

void tst_TrendScaling::niceNumbers()
{
    QFETCH(double, x);
    QFETCH(bool, ceiling);
    QFETCH(double, nice);
    QVERIFY(qFuzzyCompare(niceNumber(x, ceiling), nice));
}

void tst_TrendScaling::tickCounts_data()
{
    QTest::addColumn<float>("min");
    QTest::addColumn<float>("max");
    QTest::addColumn<int>("ticks");
    QTest::newRow("0 to 100") << 0.0F << 100.0F << 6;
    // The ends need not be ticks themselves: a spacing of 2 runs from -6 to 6 to enclose the
    // range, which makes seven.
    QTest::newRow("-5 to 5") << -5.0F << 5.0F << 7;
    // A range without extent gets a single tick, so callers must not divide by the count less one
    // without checking it.
    QTest::newRow("0 to 0") << 0.0F << 0.0F << 1;
    QTest::newRow("tiny range far out") << 1.0e9F << 1.0e9F << 1;
}

void tst_TrendScaling::tickCounts()
{
    QFETCH(float, min);
    QFETCH(float, max);
    QFETCH(int, ticks);
    QCOMPARE(niceTickCount(min, max), ticks);
}

// Ticks are thinned by keeping every second, fifth and so on, which works only if the number of
// intervals divides evenly. The rows fit the largest divisor whose intervals get at least 19 each,
// and the count does not drop below two ticks.
void tst_TrendScaling::readableTickCounts_data()
{
    QTest::addColumn<int>("wanted");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("ticks");
    QTest::newRow("fits") << 4 << 80.0 << 4;
    // 80 / 19 allows four intervals. Ten can be divided into 5 or 2, and 5 is too many, so two
    // intervals and three ticks remain. At a height of 100, five fit and give six ticks.
    QTest::newRow("ten intervals in four lines") << 11 << 80.0 << 3;
    QTest::newRow("ten intervals in five lines") << 11 << 100.0 << 6;
    // Seven intervals cannot be thinned evenly, so just the two end ticks are left.
    QTest::newRow("prime interval count") << 8 << 80.0 << 2;
    QTest::newRow("no room") << 6 << 0.0 << 2;
    QTest::newRow("two stay two") << 2 << 1.0 << 2;
    QTest::newRow("tall") << 11 << 1000.0 << 11;
    QTest::newRow("infinite height") << 11 << qInf() << 11;
}

void tst_TrendScaling::readableTickCounts()
{
    QFETCH(int, wanted);
    QFETCH(double, height);
    QFETCH(int, ticks);
    QCOMPARE(readableTickCount(wanted, height, 19.0), ticks);
}

// The scaling is plain arithmetic on values and rectangles, so the tests run with a core
// application and need no display.
QTEST_GUILESS_MAIN(tst_TrendScaling)
#include "tst_trendscaling.moc"

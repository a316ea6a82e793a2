// Copyright (c) Vistrel developers
// The smart trend view's arithmetic: ruler times, the panned period, ruler values and the
// thinning of large curves; and the balloon's pointer.
#include "smarttrend/callout.h"
#include "smarttrend/smarttrendmath.h"

#include "testtext.h"
#include "trend/trend.h"

#include <QPainterPath>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Midnight, so that the seconds in the tables read directly as times of the day.
const QDateTime mathDay(QDate(2024, 3, 5), QTime(0, 0));

// A curve whose samples are "stamp|value" at the seconds after `from`.
Trend curveOf(bool digital, const QDateTime &from, const QVector<QPair<int, double>> &values)
{
    Trend curve(s("R"), s("1"), 1, s("R"), 0, 1, Qt::black, false, digital, QString());
    QByteArray body;
    for (const auto &sample : values) {
        // The separator goes between samples only. The curve is fed directly here, so the body has
        // no reference in front, as in "20240305100000|0;20240305100500|1".
        if (!body.isEmpty())
            body += ';';
        body += from.addSecs(sample.first).toString(s("yyyyMMddHHmmss")).toLatin1() + '|' +
                QByteArray::number(sample.second);
    }
    // The values go in as text through the curve's own parser, so the points taken from it later
    // are made as they are for received data.
    curve.processTrendData(body);
    return curve;
}

} // namespace

// The functions are tested without a view: each gets plain numbers, dates or points and is
// compared with values worked out by hand. Most of the cases are table rows that show one boundary
// each.
class tst_SmartTrendMath : public QObject
{
    Q_OBJECT
private slots:
    void timeAtX_data();
    void timeAtX();
    void shiftPeriod_data();
    void shiftPeriod();
    void rulerValue_data();
    void rulerValue();
    void thinsAMillionPointsToFourPerColumn();
    void valuesBeyondAnyScaleAreDrawnAtItsEdge_data();
    void valuesBeyondAnyScaleAreDrawnAtItsEdge();
    void theBalloonPointsFromItsNearestCorner();
};

void tst_SmartTrendMath::timeAtX_data()
{
    QTest::addColumn<qint64>("span");
    QTest::addColumn<qint64>("width");
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("seconds");
    QTest::newRow("the right edge is the end") << qint64(86400) << qint64(864) << 864.0 << 86400;
    // Pixel 4 of 300 over 100 s is 1.33 s, which is cut to 1.
    QTest::newRow("a fraction of a second is cut") << qint64(100) << qint64(300) << 4.0 << 1;
    // A position before the plot gives the start itself, not a time before it.
    QTest::newRow("left of the plot") << qint64(86400) << qint64(864) << -1.0 << 0;
    QTest::newRow("no span") << qint64(0) << qint64(864) << 10.0 << 0;
    // With no width there is nothing to divide by; the start comes back.
    QTest::newRow("no width") << qint64(86400) << qint64(0) << 10.0 << 0;
}

void tst_SmartTrendMath::timeAtX()
{
    QFETCH(qint64, span);
    QFETCH(qint64, width);
    QFETCH(double, x);
    QFETCH(int, seconds);
    QCOMPARE(smarttrendmath::timeAtX(mathDay, span, width, x), mathDay.addSecs(seconds));
}

void tst_SmartTrendMath::shiftPeriod_data()
{
    QTest::addColumn<QDateTime>("begin");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("onlyWhenEmpty");
    QTest::addColumn<QDateTime>("newBegin");
    QTest::addColumn<QDateTime>("newEnd");
    const QDateTime day = mathDay;
    // A drag to the right passes a negative number: -10 pixels at 100 s each move both ends back
    // by 1000 s.
    QTest::newRow("10 pixels right over a day in 964")
        << day << day.addDays(1) << 964 << -10 << false << day.addSecs(-1000)
        << day.addDays(1).addSecs(-1000);
    // Here a pixel stands for less than a second, and the period stays where it is.
    QTest::newRow("a period shorter than the width does not move")
        << day << day.addSecs(500) << 964 << 10 << false << day << day.addSecs(500);
    // The invalid begin stays invalid; only the end moves, by the fixed step of 300 s.
    QTest::newRow("an invalid period moves 300 s a pixel")
        << QDateTime() << day << 964 << 1 << false << QDateTime() << day.addSecs(300);
    // No pixels are moved, so the change is the repair alone: the end is set to one day after the
    // begin.
    QTest::newRow("an inverted period becomes a day")
        << day << day.addSecs(-10) << 964 << 0 << false << day << day.addDays(1);
    // An end before the begin is inverted but not empty, so with this flag it is left alone.
    QTest::newRow("the last step repairs an empty period only")
        << day << day.addSecs(-10) << 964 << 0 << true << day << day.addSecs(-10);
}

void tst_SmartTrendMath::shiftPeriod()
{
    QFETCH(QDateTime, begin);
    QFETCH(QDateTime, end);
    QFETCH(int, width);
    QFETCH(int, pixels);
    QFETCH(bool, onlyWhenEmpty);
    QFETCH(QDateTime, newBegin);
    QFETCH(QDateTime, newEnd);
    // Begin and end are changed in place, which is why the test compares the fetched variables
    // themselves.
    smarttrendmath::shiftPeriod(begin, end, width, pixels, onlyWhenEmpty);
    QCOMPARE(begin, newBegin);
    QCOMPARE(end, newEnd);
}

void tst_SmartTrendMath::rulerValue_data()
{
    QTest::addColumn<bool>("digital");
    QTest::addColumn<QTime>("at");
    QTest::addColumn<QString>("value"); // "-": none
    // The curve switches from 0 to 1 at 10:05 and has its last point at 10:10. A digital value
    // counts only from points before the ruler, so exactly at 10:05:00 the answer is still 0.
    for (const auto &row : {std::make_tuple("digital just before the switch", QTime(10, 4, 59), "0"),
                            std::make_tuple("digital at the switch: only before counts",
                                            QTime(10, 5, 0), "0"),
                            std::make_tuple("digital after the switch", QTime(10, 5, 1), "1"),
                            std::make_tuple("digital after the last point", QTime(10, 10, 1), "1"),
                            std::make_tuple("digital before the first point", QTime(9, 0), "-")})
        QTest::newRow(std::get<0>(row)) << true << std::get<1>(row) << s(std::get<2>(row));
    // An analog curve takes the nearest point: 10:02 is 120 s from the first and 180 s from the
    // second, so 0. At 10:02:30 both are 150 s away and the earlier wins.
    for (const auto &row : {std::make_tuple("nearest: the earlier", QTime(10, 2, 0), "0"),
                            std::make_tuple("nearest: the later", QTime(10, 3, 0), "1"),
                            std::make_tuple("a tie takes the earlier", QTime(10, 2, 30), "0"),
                            std::make_tuple("after the last point", QTime(11, 0), "1"),
                            std::make_tuple("before the first point", QTime(9, 0), "-"),
                            std::make_tuple("at the first point", QTime(10, 0), "0")})
        QTest::newRow(std::get<0>(row)) << false << std::get<1>(row) << s(std::get<2>(row));
}

void tst_SmartTrendMath::rulerValue()
{
    QFETCH(bool, digital);
    QFETCH(QTime, at);
    QFETCH(QString, value);
    const QDateTime ten(mathDay.date(), QTime(10, 0));
    QList<QPointF> points;
    // The period reaches a day to either side, so all three samples are turned into points.
    curveOf(digital, ten, {{0, 0}, {300, 1}, {600, 1}}).chartPoints(points, ten.addDays(-1),
                                                                     ten.addDays(1));
    double read = -1;
    const bool found = smarttrendmath::rulerValue(
        points.toVector(), QDateTime(mathDay.date(), at).toMSecsSinceEpoch(), digital, read);
    QCOMPARE(found ? QString::number(read) : s("-"), value);
    double none = 0;
    // Without points there is no value to read at any time.
    QVERIFY(!smarttrendmath::rulerValue({}, ten.toMSecsSinceEpoch(), digital, none));
}

void tst_SmartTrendMath::thinsAMillionPointsToFourPerColumn()
{
    constexpr int count = 1000000;
    constexpr int width = 800;
    QList<QPointF> points;
    points.reserve(count);
    // 7919 shares no factor with 1000, so each run of 1000 points takes every value from 0 to 999
    // once. The product reaches about 7.9 billion, too large for a 32-bit int, hence the qint64.
    for (int i = 0; i < count; ++i)
        points.append(QPointF(double(i), double((qint64(i) * 7919) % 1000)));
    // The scale is 800 / 1,000,000 = 0.0008 pixel for each step in x, which puts 1250 points in
    // one column.
    const QVector<QPointF> thinned =
        smarttrendmath::reducedPoints(points, double(width) / double(count));
    // Four points for each of the 800 columns is 3200 at most; the lower bound of 1600 guards
    // against thinning too far.
    QVERIFY(thinned.size() <= 4 * width);
    QVERIFY(thinned.size() >= 2 * width);
    QCOMPARE(thinned.first(), points.first());
    QCOMPARE(thinned.last(), points.last());
    double low = 1e9;
    double high = -1e9;
    for (const QPointF &point : thinned) {
        low = qMin(low, point.y());
        high = qMax(high, point.y());
    }
    // The lowest and highest values must survive the thinning, or peaks would vanish from the
    // drawn curve.
    QCOMPARE(low, 0.0);
    QCOMPARE(high, 999.0);
}

void tst_SmartTrendMath::valuesBeyondAnyScaleAreDrawnAtItsEdge_data()
{
    QTest::addColumn<double>("pixelsPerMs");
    // At one pixel for each step in x the points lie in separate columns, so thinning itself
    // removes none of them.
    QTest::newRow("thinned") << 1.0;
    QTest::newRow("no scale yet") << 0.0;
}

// Infinity reaches the chart as the largest float, which it clips like any value off its
// scale; not a number is left out.
void tst_SmartTrendMath::valuesBeyondAnyScaleAreDrawnAtItsEdge()
{
    QFETCH(double, pixelsPerMs);
    constexpr double largest = std::numeric_limits<float>::max();
    const double infinity = std::numeric_limits<double>::infinity();
    const QList<QPointF> points = {{0, 1},         {1, infinity}, {2, std::nan("")},
                                   {3, -infinity}, {4, 1e30},     {5, 2}};
    // The point at 2 is gone and both infinities have become the largest float with their sign
    // kept. 1e30 passes unchanged, as it still fits in a float.
    const QVector<QPointF> expected = {{0, 1}, {1, largest}, {3, -largest}, {4, 1e30}, {5, 2}};
    QCOMPARE(smarttrendmath::reducedPoints(points, pixelsPerMs), expected);
}

void tst_SmartTrendMath::theBalloonPointsFromItsNearestCorner()
{
    const QRectF body(0, 0, 100, 40);
    // Below-right: the pointer leaves from the bottom-right corner.
    const QPainterPath below = Callout::outline(body, QPointF(130, 80));
    QVERIFY(below.contains(QPointF(125, 75)) || below.intersects(QRectF(120, 60, 12, 22)));
    // A pointer leaving from the bottom-left corner instead would run nearer to this spot.
    QVERIFY(!below.contains(QPointF(5, 75)));
    QVERIFY(below.boundingRect().contains(QPointF(130, 80)) ||
            qFuzzyCompare(below.boundingRect().right(), 130.0));
    // An anchor inside the body adds no pointer.
    QCOMPARE(Callout::outline(body, QPointF(50, 20)).boundingRect(), body);
}

QTEST_MAIN(tst_SmartTrendMath)
#include "tst_smarttrendmath.moc"

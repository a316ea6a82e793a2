// Copyright (c) Vistrel developers
// The pan, coast and zoom arithmetic of the plot area.
#include "trend/plotpanning.h"

#include <QTest>

#include <cmath>

using namespace plotpanning;

class tst_PlotPanning : public QObject
{
    Q_OBJECT
private slots:
    void aFlickCoastsUntilItsStepIsTooSmall_data();
    void aFlickCoastsUntilItsStepIsTooSmall();
    void arrowKeysMoveAtTheirSpeeds_data();
    void arrowKeysMoveAtTheirSpeeds();
    void theCoastStartsFromTheRecentDragSteps();
    void theHistoryKeepsTheLastFiveSteps();
    void panRatiosLeaveNarrowAxesAlone_data();
    void panRatiosLeaveNarrowAxesAlone();
    void valueZoomMovesTheEdgesByFiveAndFifteenPercent_data();
    void valueZoomMovesTheEdgesByFiveAndFifteenPercent();
    void releasedKeysClearTheirAxis_data();
    void releasedKeysClearTheirAxis();
};

void tst_PlotPanning::aFlickCoastsUntilItsStepIsTooSmall_data()
{
    QTest::addColumn<QPointF>("velocity");
    QTest::addColumn<int>("steps");
    // 0.5^(n / 10) · 30 falls below 0.005 at the 126th step of 30 ms (about 3.8 s).
    QTest::newRow("1 px/ms") << QPointF(1.0, 0.0) << 126;
    QTest::newRow("diagonal counts both axes") << QPointF(0.5, -0.5) << 126;
    QTest::newRow("standing still stops at once") << QPointF() << 1;
}

void tst_PlotPanning::aFlickCoastsUntilItsStepIsTooSmall()
{
    QFETCH(QPointF, velocity);
    QFETCH(int, steps);
    constexpr qint64 tick = 30;
    int count = 0;
    QPointF v = velocity;
    for (;;) {
        ++count;
        v = decayed(v, tick);
        if ((v * double(tick)).manhattanLength() < smallestStep || count > 1000)
            break;
    }
    QCOMPARE(count, steps);
    QCOMPARE(decayed(QPointF(1.0, -2.0), 300), QPointF(0.5, -1.0));
}

void tst_PlotPanning::arrowKeysMoveAtTheirSpeeds_data()
{
    QTest::addColumn<QPoint>("direction");
    QTest::addColumn<bool>("fast");
    QTest::addColumn<QPointF>("velocity");
    const double diagonal = 0.3 * std::sqrt(0.5);
    QTest::newRow("right") << QPoint(1, 0) << false << QPointF(0.3, 0.0);
    QTest::newRow("left with shift") << QPoint(-1, 0) << true << QPointF(-1.0, 0.0);
    QTest::newRow("right and up") << QPoint(1, -1) << false << QPointF(diagonal, -diagonal);
    QTest::newRow("none") << QPoint() << true << QPointF();
}

void tst_PlotPanning::arrowKeysMoveAtTheirSpeeds()
{
    QFETCH(QPoint, direction);
    QFETCH(bool, fast);
    QFETCH(QPointF, velocity);
    QCOMPARE(keyVelocity(direction, fast), velocity);
}

void tst_PlotPanning::theCoastStartsFromTheRecentDragSteps()
{
    const qint64 now = 1000;
    QVector<VelocitySample> history{{QPointF(9.0, 9.0), -1},
                                    {QPointF(5.0, 0.0), now - 100},
                                    {QPointF(1.0, 2.0), now - 99},
                                    {QPointF(3.0, 0.0), now}};
    QCOMPARE(releaseVelocity(history, now), QPointF(2.0, 1.0));
    QCOMPARE(releaseVelocity(history, now + 100), QPointF());
    QCOMPARE(releaseVelocity({}, now), QPointF());
}

void tst_PlotPanning::theHistoryKeepsTheLastFiveSteps()
{
    QVector<VelocitySample> history(historySize);
    for (int i = 1; i <= 7; ++i)
        remember(history, {QPointF(i, 0.0), i});
    QCOMPARE(history.size(), historySize);
    QCOMPARE(history.first().time, qint64(3));
    QCOMPARE(history.last().velocity, QPointF(7.0, 0.0));
}

void tst_PlotPanning::panRatiosLeaveNarrowAxesAlone_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<bool>("pans");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<float>("shift");
    // A day over 500 pixels; a range of 0 to 100 over 200 pixels, panned 10 pixels.
    QTest::newRow("whole seconds") << 600 << false << true << 172.0 << 5.0F;
    QTest::newRow("exact") << 600 << true << true << 172.8 << 5.0F;
    QTest::newRow("one pixel to spare") << 101 << false << true << 86400.0 << 1000.0F;
    QTest::newRow("100 pixels") << 100 << false << false << 0.0 << 0.0F;
    QTest::newRow("less") << 40 << true << false << 0.0 << 0.0F;
}

void tst_PlotPanning::panRatiosLeaveNarrowAxesAlone()
{
    QFETCH(int, size);
    QFETCH(bool, exact);
    QFETCH(bool, pans);
    QFETCH(double, ratio);
    QFETCH(float, shift);
    double seconds = 0.0;
    QCOMPARE(timeRatio(86400, size, exact, seconds), pans);
    float values = 0.0F;
    QCOMPARE(valueShift(0.0F, 100.0F, size == 600 ? 300 : size, 10, values), pans);
    if (!pans)
        return;
    QCOMPARE(seconds, ratio);
    QCOMPARE(values, shift);
}

void tst_PlotPanning::valueZoomMovesTheEdgesByFiveAndFifteenPercent_data()
{
    QTest::addColumn<float>("min");
    QTest::addColumn<float>("max");
    QTest::addColumn<bool>("in");
    QTest::addColumn<bool>("zooms");
    QTest::addColumn<float>("newMin");
    QTest::addColumn<float>("newMax");
    QTest::newRow("in") << 0.0F << 100.0F << true << true << 5.0F << 85.0F;
    QTest::newRow("out") << 0.0F << 100.0F << false << true << -5.0F << 115.0F;
    QTest::newRow("negative range in") << -20.0F << -10.0F << true << true << -19.5F << -11.5F;
    QTest::newRow("empty") << 3.0F << 3.0F << true << false << 0.0F << 0.0F;
    QTest::newRow("inverted") << 3.0F << 1.0F << false << false << 0.0F << 0.0F;
}

void tst_PlotPanning::valueZoomMovesTheEdgesByFiveAndFifteenPercent()
{
    QFETCH(float, min);
    QFETCH(float, max);
    QFETCH(bool, in);
    QFETCH(bool, zooms);
    QFETCH(float, newMin);
    QFETCH(float, newMax);
    float lower = 0.0F;
    float upper = 0.0F;
    QCOMPARE(zoomed(min, max, in, lower, upper), zooms);
    QCOMPARE(lower, newMin);
    QCOMPARE(upper, newMax);
}

void tst_PlotPanning::releasedKeysClearTheirAxis_data()
{
    QTest::addColumn<QPoint>("held");
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("left");
    QTest::addColumn<bool>("changes");
    QTest::newRow("left of a diagonal")
        << QPoint(-1, 1) << int(Qt::Key_Left) << QPoint(0, 1) << true;
    QTest::newRow("up of a diagonal") << QPoint(1, -1) << int(Qt::Key_Up) << QPoint(1, 0) << true;
    QTest::newRow("shift while panning")
        << QPoint(1, 0) << int(Qt::Key_Shift) << QPoint(1, 0) << true;
    QTest::newRow("shift alone") << QPoint() << int(Qt::Key_Shift) << QPoint() << false;
    QTest::newRow("another key") << QPoint(1, 0) << int(Qt::Key_A) << QPoint(1, 0) << false;
}

void tst_PlotPanning::releasedKeysClearTheirAxis()
{
    QFETCH(QPoint, held);
    QFETCH(int, key);
    QFETCH(QPoint, left);
    QFETCH(bool, changes);
    QPoint direction = held;
    QCOMPARE(releaseKey(key, direction), changes);
    QCOMPARE(direction, left);
    // Pressing the key again restores what it released; other keys press nothing.
    pressKey(key, direction);
    QCOMPARE(direction, isArrowKey(key) ? held : left);
}

QTEST_GUILESS_MAIN(tst_PlotPanning)
#include "tst_plotpanning.moc"

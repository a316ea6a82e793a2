// Copyright (c) Vistrel developers
// Drawing a curve and its validation marks, checked on the pixels: the plot maps 10:00 to 10:10
// onto 120 columns (5 seconds a column) and the values 0 to 100 onto 100 rows, so a sample of
// 10:01:40 with the value 20 stands at (20, 80).
#include "quality/validationsample.h"
#include "trend/columnreducer.h"
#include "trend/trend.h"
#include "testtext.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace {

const QColor curveColor(0, 0, 255);
const QColor invalidTick(255, 0, 0);
const QColor correctedTick(0, 133, 173);
const QRect plot(0, 0, 120, 100);
const QRect strip(0, 120, 120, 18); // rows 120 to 137: ticks of 9 rows

QDateTime clockAt(int hour, int minute, int second = 0, int day = 5)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute, second));
}

Trend plotted(bool digital = false)
{
    Trend curve(s("T1"), s("1"), 1, s("Level"), 0.0F, 100.0F, curveColor, false, digital,
                QString());
    curve.setDataPeriod(clockAt(10, 0), clockAt(10, 10));
    curve.setSecsPerPixel(5.0);
    curve.setPlotRect(plot);
    return curve;
}

QImage drawn(Trend &curve, bool marks = false)
{
    QImage image(140, 140, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    curve.drawCurve(&painter);
    if (marks)
        curve.drawValidationMarks(&painter, strip);
    return image;
}

bool isColor(const QImage &image, int x, int y, const QColor &color)
{
    return image.pixel(x, y) == color.rgb();
}

// The pixels of a colour in a rectangle.
int countColor(const QImage &image, const QRect &area, const QColor &color)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += isColor(image, x, y, color) ? 1 : 0;
    }
    return count;
}

struct Validated
{
    QDateTime stamp;
    const char *value;
    const char *belowMin;
    const char *corrected;
};

// A curve of validation samples.
Trend validated(std::initializer_list<Validated> rows)
{
    Trend curve = plotted();
    QMap<QDateTime, ValidationSample> samples;
    for (const Validated &row : rows) {
        samples.insert(row.stamp,
                       ValidationSample(row.stamp, s(row.value), s(row.belowMin), s("0"), s("0"),
                                        s("0"), s(row.corrected),
                                        row.corrected[0] ? clockAt(12, 0) : QDateTime(), s("jan"),
                                        s(row.corrected[0] ? "Manual" : ""), QString()));
    }
    curve.processValidationData(samples);
    return curve;
}

} // namespace

class tst_TrendDrawing : public QObject
{
    Q_OBJECT
private slots:
    void reducerKeepsFirstExtremesAndLastPerColumn_data();
    void reducerKeepsFirstExtremesAndLastPerColumn();
    void leadInAndTailReachTheEdges_data();
    void leadInAndTailReachTheEdges();
    void digitalCurveStepsWithMarkersOnItsSamples();
    void invalidSamplesGetAnOverlayFromRawPositions();
    void outOfOrderSamplesAreJoinedInStoredOrder();
    void ticksMarkInvalidAndCorrectedSamples();
    void denseCurveCoversThePixelsOfAllItsSamples_data();
    void denseCurveCoversThePixelsOfAllItsSamples();
    void drawsNothingWhenThereIsNothingToDraw();
    void valuesBeyondTheScaleRunOffThePlot_data();
    void valuesBeyondTheScaleRunOffThePlot();
};

void tst_TrendDrawing::reducerKeepsFirstExtremesAndLastPerColumn_data()
{
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<QVector<QPointF>>("kept");
    const QVector<QPointF> run{{10.1, 5}, {10.2, 9}, {10.3, 1}, {10.4, 7}, {10.5, 3}, {10.6, 6}};
    QTest::newRow("one column") << run
                                << QVector<QPointF>{{10.1, 5}, {10.2, 9}, {10.3, 1}, {10.6, 6}};
    QTest::newRow("extremes the other way round")
        << QVector<QPointF>{{3.0, 5}, {3.2, 1}, {3.4, 9}, {3.6, 4}}
        << QVector<QPointF>{{3.0, 5}, {3.2, 1}, {3.4, 9}, {3.6, 4}};
    QTest::newRow("first and last are the extremes")
        << QVector<QPointF>{{1.0, 1}, {1.2, 4}, {1.4, 3}, {1.9, 9}}
        << QVector<QPointF>{{1.0, 1}, {1.9, 9}};
    QTest::newRow("a point a column") << QVector<QPointF>{{1.0, 1}, {2.0, 4}, {3.0, 3}}
                                      << QVector<QPointF>{{1.0, 1}, {2.0, 4}, {3.0, 3}};
    QTest::newRow("back to an earlier column starts a new run")
        << QVector<QPointF>{{5.1, 1}, {5.2, 2}, {5.3, 3}, {4.5, 8}, {5.4, 0}}
        << QVector<QPointF>{{5.1, 1}, {5.3, 3}, {4.5, 8}, {5.4, 0}};
    QTest::newRow("a point that is not finite is left out")
        << QVector<QPointF>{{1.0, 1}, {1.5, std::nan("")}, {2.0, 4}}
        << QVector<QPointF>{{1.0, 1}, {2.0, 4}};
}

void tst_TrendDrawing::reducerKeepsFirstExtremesAndLastPerColumn()
{
    QFETCH(QVector<QPointF>, points);
    QFETCH(QVector<QPointF>, kept);
    QVector<QPointF> out;
    {
        ColumnReducer reducer(&out);
        for (const QPointF &point : points)
            reducer.add(point);
    }
    QCOMPARE(out, kept);
    // A thinned run thins to itself.
    QVector<QPointF> again;
    {
        ColumnReducer reducer(&again);
        for (const QPointF &point : qAsConst(out))
            reducer.add(point);
    }
    QCOMPARE(again, kept);
}

void tst_TrendDrawing::leadInAndTailReachTheEdges_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QDateTime>("begin");
    QTest::addColumn<QVector<QPoint>>("drawn");
    QTest::addColumn<QVector<QPoint>>("blank");
    // From (0, 80) to (120, 40): y = 80 - x / 3.
    const QVector<QPoint> diagonal{{0, 80}, {60, 60}, {117, 41}};
    QTest::newRow("samples before and after the period, same day")
        << QByteArray("20240305095000|20;102000|60") << clockAt(10, 0) << diagonal
        << QVector<QPoint>{{60, 80}, {60, 40}};
    QTest::newRow("the later sample on the next day")
        << QByteArray("20240305095000|20;0306000000|60") << clockAt(10, 0) << diagonal
        << QVector<QPoint>{{60, 80}};
    QTest::newRow("a sample at the begin's second is the first point, no lead-in")
        << QByteArray("20240305095000|90;100000|20;100500|40") << clockAt(10, 0)
        << QVector<QPoint>{{0, 80}, {30, 70}, {60, 60}} << QVector<QPoint>{{0, 10}};
    QTest::newRow("no lead-in from the month before")
        << QByteArray("20240229235000|20;0301000500|40;0800|40")
        << QDateTime(QDate(2024, 3, 1), QTime(0, 0)) << QVector<QPoint>{{60, 60}, {90, 60}}
        << QVector<QPoint>{{0, 80}, {30, 70}};
}

void tst_TrendDrawing::leadInAndTailReachTheEdges()
{
    QFETCH(QByteArray, body);
    QFETCH(QDateTime, begin);
    QFETCH(QVector<QPoint>, drawn);
    QFETCH(QVector<QPoint>, blank);
    Trend curve = plotted();
    curve.processTrendData(body);
    curve.setDataPeriod(begin, begin.addSecs(600));
    const QImage image = ::drawn(curve);
    for (const QPoint &point : drawn)
        QVERIFY2(isColor(image, point.x(), point.y(), curveColor),
                 qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
    for (const QPoint &point : blank)
        QVERIFY2(!isColor(image, point.x(), point.y(), curveColor),
                 qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
}

void tst_TrendDrawing::digitalCurveStepsWithMarkersOnItsSamples()
{
    // 0, 1, 1 as the values 20, 60, 60 at x 20, 40 and 60.
    Trend curve = plotted(true);
    curve.processTrendData("20240305100140|20;100320|60;100500|60");
    curve.showDataPoints = true;
    const QImage image = drawn(curve);
    QVERIFY(isColor(image, 30, 80, curveColor));  // flat from the first sample
    QVERIFY(isColor(image, 40, 60, curveColor));  // the step up
    QVERIFY(isColor(image, 50, 40, curveColor));  // flat again
    QVERIFY(!isColor(image, 30, 60, curveColor)); // no slope
    QVERIFY(isColor(image, 20, 78, curveColor));  // markers on the first two samples
    QVERIFY(isColor(image, 40, 38, curveColor));
    QVERIFY(!isColor(image, 40, 82, curveColor)); // none on a step, none on an unchanged value
    QVERIFY(!isColor(image, 60, 38, curveColor));
}

void tst_TrendDrawing::invalidSamplesGetAnOverlayFromRawPositions()
{
    // Valid 20 at x 20, invalid 60 at x 40 corrected to 30, valid 40 at x 60.
    Trend curve = validated({{clockAt(10, 1, 40), "20", "0", ""},
                             {clockAt(10, 3, 20), "60", "1", "30"},
                             {clockAt(10, 5, 0), "40", "0", ""}});
    curve.showInvalidData = true;
    const QImage image = drawn(curve);
    const QColor overlay = curveColor.darker(200);
    // The curve goes through the corrected value, the overlay through the measured one.
    QVERIFY(isColor(image, 40, 70, curveColor));
    QVERIFY(countColor(image, QRect(37, 37, 7, 7), overlay) > 0);
    // It runs from the first sample's raw position to the third one's.
    QVERIFY(countColor(image, QRect(28, 58, 5, 5), overlay) > 0); // halfway up to 60
    QVERIFY(countColor(image, QRect(48, 48, 5, 5), overlay) > 0); // halfway down to 40
    QCOMPARE(countColor(image, QRect(62, 0, 50, 100), overlay), 0);

    // Without the option there is no overlay.
    curve.showInvalidData = false;
    QCOMPARE(countColor(drawn(curve), plot, overlay), 0);
}

void tst_TrendDrawing::outOfOrderSamplesAreJoinedInStoredOrder()
{
    Trend curve = plotted();
    TrendSample later;
    later.stamp = clockAt(10, 5);
    later.value = 50.0F;
    TrendSample earlier;
    earlier.stamp = clockAt(10, 1, 40);
    earlier.value = 20.0F;
    // Stored later first: the line runs from x 60 back to x 20.
    curve.samplesByDay.insertFront(later);
    curve.samplesByDay.insertFront(earlier);
    const QImage image = drawn(curve);
    QVERIFY(isColor(image, 60, 50, curveColor));
    QVERIFY(isColor(image, 20, 80, curveColor));
    QVERIFY(isColor(image, 40, 65, curveColor));
}

void tst_TrendDrawing::ticksMarkInvalidAndCorrectedSamples()
{
    // x 20: valid; x 40: invalid; x 60: corrected; x 80: both.
    Trend curve = validated({{clockAt(10, 1, 40), "20", "0", ""},
                             {clockAt(10, 3, 20), "30", "1", ""},
                             {clockAt(10, 5, 0), "40", "0", "41"},
                             {clockAt(10, 6, 40), "50", "1", "51"}});
    const QImage image = drawn(curve, true);
    const auto column = [&](int x, const QColor &color) {
        QString rows;
        for (int y = strip.top(); y <= strip.bottom(); ++y)
            rows += isColor(image, x, y, color) ? QLatin1Char('#') : QLatin1Char('.');
        return rows;
    };
    const QString none = s("..................");
    const QString red = s(".#########........");
    const QString blue = s("........#########.");
    QCOMPARE(column(20, invalidTick) + column(20, correctedTick), none + none);
    QCOMPARE(column(40, invalidTick), red);
    QCOMPARE(column(40, correctedTick), none);
    QCOMPARE(column(60, invalidTick), none);
    QCOMPARE(column(60, correctedTick), blue);
    // Both: the blue tick is drawn last where the two meet.
    QCOMPARE(column(80, invalidTick), s(".#######.........."));
    QCOMPARE(column(80, correctedTick), blue);
}

void tst_TrendDrawing::denseCurveCoversThePixelsOfAllItsSamples_data()
{
    QTest::addColumn<int>("secondsApart");
    QTest::addColumn<int>("hours");
    QTest::newRow("a sample a second over 10 hours") << 1 << 10;
    QTest::newRow("a sample every 7 seconds over a day and a half") << 7 << 36;
}

void tst_TrendDrawing::denseCurveCoversThePixelsOfAllItsSamples()
{
    QFETCH(int, secondsApart);
    QFETCH(int, hours);
    Trend curve = plotted();
    const QDateTime begin = clockAt(6, 0);
    const QDateTime end = begin.addSecs(qint64(hours) * 3600);
    // Samples from before the period to after it, so that the lead-in and tail take part.
    QByteArray body;
    QVector<QPair<qint64, float>> samples;
    for (qint64 t = -600; t <= hours * 3600 + 600; t += secondsApart) {
        const float value =
            float(50.0 + 35.0 * std::sin(double(t) / 2000.0) + double((t * 7919) % 23) - 11.0);
        const QDateTime stamp = begin.addSecs(t);
        if (!body.isEmpty())
            body += ';';
        body += stamp.toString(s("yyyyMMddHHmmss")).toLatin1() + '|' +
                QByteArray::number(double(value), 'f', 2);
        samples.append({t, QByteArray::number(double(value), 'f', 2).toFloat()});
    }
    curve.processTrendData(body);
    curve.setDataPeriod(begin, end);
    const double secondsPerPixel = double(hours) * 3600 / plot.width();
    curve.setSecsPerPixel(secondsPerPixel);
    curve.setPlotRect(plot);
    const QImage reduced = drawn(curve);
    // Read a column at a time (a day in time order) or a sample at a time, the picture is one.
    curve.showInvalidData = true;
    QCOMPARE(drawn(curve), reduced);
    curve.showInvalidData = false;

    // Every sample in the period as a point, with the lead-in and the tail, drawn as one line.
    QVector<QPointF> all;
    const auto y = [&](float value) { return 100.0 - double(value); };
    for (int i = 0; i < samples.size(); ++i) {
        const qint64 t = samples.at(i).first;
        // No lead-in when a sample stands at the period's very begin.
        if (t < 0 && (i + 1 >= samples.size() || samples.at(i + 1).first > 0))
            all.append(QPointF(0, y(samples.at(i).second)));
        if (t >= 0 && t <= hours * 3600)
            all.append(QPointF(double(t) / secondsPerPixel, y(samples.at(i).second)));
        if (t > hours * 3600) {
            all.append(QPointF(hours * 3600 / secondsPerPixel, y(samples.at(i).second)));
            break;
        }
    }
    QImage full(reduced.size(), QImage::Format_RGB32);
    full.fill(Qt::white);
    {
        QPainter painter(&full);
        painter.setClipRect(plot);
        QPen pen(QBrush(curveColor), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.drawPolyline(all.constData(), all.size());
    }
    // Where a column's run meets the next, a pixel may be lit on one side and not on the other;
    // every such pixel touches the line that both drew, and every other pixel is the same.
    const auto inBoth = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < full.width() && y < full.height() &&
               isColor(full, x, y, curveColor) && isColor(reduced, x, y, curveColor);
    };
    const auto touchesCommonLine = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx != 0 || dy != 0) && inBoth(x + dx, y + dy))
                    return true;
            }
        }
        return false;
    };
    int differing = 0;
    for (int y = 0; y < full.height(); ++y) {
        for (int x = 0; x < full.width(); ++x) {
            if (full.pixel(x, y) == reduced.pixel(x, y))
                continue;
            ++differing;
            QVERIFY2(touchesCommonLine(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
    const int drawnPixels = countColor(full, plot, curveColor);
    QVERIFY(drawnPixels > 2000);
    QVERIFY2(differing * 100 < drawnPixels, qPrintable(QString::number(differing)));
}

void tst_TrendDrawing::drawsNothingWhenThereIsNothingToDraw()
{
    Trend curve = plotted();
    QImage image(140, 140, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setClipRect(QRect(5, 5, 10, 10));
    curve.drawCurve(&painter); // an empty store
    QVERIFY(painter.hasClipping());
    QCOMPARE(painter.clipBoundingRect(), QRectF(5, 5, 10, 10));
    curve.processTrendData("20240305100140|20;100320|60");
    curve.visible = false;
    curve.drawCurve(&painter);
    curve.visible = true;
    curve.setDataPeriod(clockAt(10, 10), clockAt(10, 0));
    curve.drawCurve(&painter);
    curve.drawValidationMarks(&painter, strip);
    QVERIFY(painter.hasClipping());
    painter.end();
    QCOMPARE(countColor(image, image.rect(), curveColor), 0);
}

void tst_TrendDrawing::valuesBeyondTheScaleRunOffThePlot_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("row"); // where the lines to and from it cross the plot
    QTest::newRow("infinity") << QByteArray("inf") << 10;
    QTest::newRow("1e30") << QByteArray("1e30") << 10;
    QTest::newRow("minus infinity") << QByteArray("-inf") << 95;
    QTest::newRow("-1e30") << QByteArray("-1e30") << 95;
}

// 20 at x 20, the value at x 40 and 20 again at x 60: the curve leaves the plot at the edge its
// value lies beyond and comes back, with data points shown; not a number is left out.
void tst_TrendDrawing::valuesBeyondTheScaleRunOffThePlot()
{
    QFETCH(QByteArray, value);
    QFETCH(int, row);
    Trend curve = plotted();
    curve.processTrendData("20240305100140|20;100320|" + value + ";100500|20");
    curve.showDataPoints = true;
    const QImage image = drawn(curve);
    QVERIFY(countColor(image, QRect(18, row - 1, 5, 3), curveColor) > 0);
    QVERIFY(countColor(image, QRect(58, row - 1, 5, 3), curveColor) > 0);
    QCOMPARE(countColor(image, QRect(30, 78, 21, 5), curveColor), 0);

    Trend gap = plotted();
    gap.processTrendData("20240305100140|20;100320|nan;100500|20");
    gap.showDataPoints = true;
    const QImage joined = drawn(gap);
    QVERIFY(isColor(joined, 40, 80, curveColor));
    QCOMPARE(countColor(joined, QRect(18, 0, 5, 70), curveColor), 0);
}

QTEST_MAIN(tst_TrendDrawing)
#include "tst_trenddrawing.moc"

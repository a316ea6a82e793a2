// Copyright (c) Vistrel developers
#include "core/clock.h"
#include "quality/validationsample.h"
#include "trend/fixedvaluetrend.h"
#include "trend/trend.h"
#include "testtext.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

namespace {

Trend curveWithSamples()
{
    Trend curve(s("T1"), s("12"), 3, s("Level"), 0.0F, 100.0F, Qt::red, false, false, QString());
    curve.processTrendData("20240105103000|1.5;15|2;0005|3;120000|4");
    curve.setPlotRect(QRect(10, 20, 300, 200));
    curve.setSecsPerPixel(30.0);
    curve.setUnit(s("m"));
    return curve;
}

} // namespace

class tst_Trend : public QObject
{
    Q_OBJECT
private slots:
    void newCurveHasTheDefaults();
    void decimalsStayWithinZeroToSix_data();
    void decimalsStayWithinZeroToSix();
    void sameAsComparesReferencesWithCase();
    void aChangedCopyLeavesItsOriginalAlone();
    void sampleFromValidationSample();

    void writesACurveRecord();
    void readsEveryLayout_data();
    void readsEveryLayout();
    void recordKindsAreToldApartBySeparators_data();
    void recordKindsAreToldApartBySeparators();
    void separatorsNeverEnterARecord();

    void fixedValueLineScalesAroundItsValue();
    void fixedValueLineAnswersWithItsValue();
    void fixedValueLineIsClippedToThePlot();
};

void tst_Trend::newCurveHasTheDefaults()
{
    const Trend curve;
    QCOMPARE(curve.nr, 0);
    QVERIFY(!curve.color().isValid());
    QVERIFY(curve.plotRect.isNull());
    QCOMPARE(curve.plotRect, QRect(QPoint(0, 0), QPoint(-1, -1)));
    QVERIFY(curve.visible);
    QVERIFY(!curve.firstStamp.isValid());
    QCOMPARE(curve.firstStamp.time(), QTime(0, 0));
    QVERIFY(curve.samplesByDay.isEmpty());
    QCOMPARE(curve.kind(), 0);

    float value = -1.0F;
    QDateTime stamp;
    QVERIFY(!curve.lastSampleValue(value));
    QVERIFY(!curve.lastSampleStamp(stamp));
    QCOMPARE(value, 0.0F);
    QCOMPARE(stamp, QDateTime(QDate(1970, 1, 1), QTime(0, 0)));

    const FixedValueTrend line;
    QCOMPARE(line.decimals(), 2);
    QCOMPARE(line.kind(), 1);
    QCOMPARE(line.value(), 0.0F);
}

void tst_Trend::decimalsStayWithinZeroToSix_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("kept");
    QTest::newRow("negative") << -3 << 0;
    QTest::newRow("inside") << 4 << 4;
    QTest::newRow("too many") << 9 << 6;
}

void tst_Trend::decimalsStayWithinZeroToSix()
{
    QFETCH(int, set);
    QFETCH(int, kept);
    Trend curve;
    curve.setDecimals(set);
    QCOMPARE(curve.decimals(), kept);
}

void tst_Trend::sameAsComparesReferencesWithCase()
{
    Trend first;
    first.setTrendRef(s("Level"));
    Trend second;
    second.setTrendRef(s("LEVEL"));
    QVERIFY(!first.sameAs(second));
    second.setTrendRef(s("Level"));
    QVERIFY(first.sameAs(second));
}

void tst_Trend::aChangedCopyLeavesItsOriginalAlone()
{
    const Trend original = curveWithSamples();
    Trend copy = original;
    QCOMPARE(copy.samplesByDay.size(), 4);
    QCOMPARE(copy.receivedMax, 4.0F);
    QCOMPARE(copy.lastStamp, original.lastStamp);
    QCOMPARE(copy.plotRect, original.plotRect);
    QCOMPARE(copy.unitsPerPixel, original.unitsPerPixel);

    copy.processTrendData("20240106080000|99");
    copy.samplesByDay.insertFront(copy.samplesByDay.values(s("20240105")).first());
    TrendSample commented = copy.samplesByDay.values(s("20240105")).last();
    commented.comment = s("checked");
    QVERIFY(copy.setSampleComment(commented));
    copy.setColor(Qt::blue);

    QCOMPARE(original.samplesByDay.size(), 4);
    QCOMPARE(original.samplesByDay.keys(), QStringList{s("20240105")});
    QCOMPARE(original.samplesByDay.values(s("20240105")).last().comment, QString());
    QCOMPARE(original.receivedMax, 4.0F);
    QCOMPARE(original.color(), QColor(Qt::red));
    QCOMPARE(copy.samplesByDay.size(), 6);
}

void tst_Trend::sampleFromValidationSample()
{
    const QDateTime stamp(QDate(2024, 1, 2), QTime(3, 4, 5, 250));
    const ValidationSample validation(stamp, s("40.5"), s("0"), s("1"), s(""), s("-"), s("12.5"),
                                      stamp.addDays(1), s("jan"), s("Max"), s("note"));
    const TrendSample sample(validation);
    QCOMPARE(sample.stamp, stamp);
    QCOMPARE(sample.timeText, s("030405"));
    QCOMPARE(sample.value, 40.5F);
    QCOMPARE(sample.aboveMax, s("1"));
    QCOMPARE(sample.correctionOperation, s("Max"));
    QVERIFY(!sample.isValid());
    QCOMPARE(sample.effectiveValue(true), 12.5F);
    QCOMPARE(sample.effectiveValue(false), 40.5F);

    ValidationSample undated = validation;
    undated.stamp = QDateTime();
    undated.measuredValue = s("abc");
    const TrendSample empty(undated);
    QVERIFY(empty.timeText.isEmpty());
    QCOMPARE(empty.value, 0.0F);
}

void tst_Trend::writesACurveRecord()
{
    Trend curve;
    curve.setTrendRef(s("T1"));
    curve.nr = 3;
    curve.setColor(Qt::red);
    curve.max = 100.0F;
    QCOMPARE(curve.toConfigString(), s("T1;3;#ff0000;0.000000;100.000000;0;;0;;0;0;0;1"));

    Trend read;
    read.setDescription(s("old"));
    read.receivedMin = 5.0F;
    read.fromConfigString(curve.toConfigString());
    QCOMPARE(read.toConfigString(), curve.toConfigString());
    QVERIFY(read.description().isEmpty());
    QCOMPARE(read.receivedMin, 0.0F);
    QCOMPARE(read.receivedMax, 0.0F);
}

void tst_Trend::readsEveryLayout_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("fixedValue");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("description");

    QTest::newRow("curve of 9 fields")
        << s("L1;2;#00ff00;1.5;9;1;7;1;META") << false
        << s("L1;2;#00ff00;1.500000;9.000000;1;7;1;META;0;0;0;1") << true << 0.0F << QString();
    QTest::newRow("curve of 12 fields")
        << s("L1;2;red;0;10;0;7;0;;1;1;4") << false
        << s("L1;2;#ff0000;0.000000;10.000000;0;7;0;;1;1;4;1") << true << 0.0F << QString();
    QTest::newRow("curve of 13, hidden by a list")
        << s("L1;2;#0000ff;0;10;0;7;0;;0;1;0;0,5") << false
        << s("L1;2;#0000ff;0.000000;10.000000;0;7;0;;0;1;0;0") << false << 0.0F << QString();
    QTest::newRow("curve of 13, visible at 2")
        << s("L1;2;#0000ff;0;10;0;7;0;;0;1;0;2") << false
        << s("L1;2;#0000ff;0.000000;10.000000;0;7;0;;0;1;0;1") << true << 0.0F << QString();
    QTest::newRow("curve, unknown colour and numbers")
        << s("L1;x;nocolour;a;;0;7;0;;z;0;0;") << false
        << s("L1;0;#000000;0.000000;0.000000;0;7;0;;0;0;0;1") << true << 0.0F << QString();
    QTest::newRow("fixed value of 10 fields")
        << s(";9;#ff00ff;0;5;0;;1;;2.5") << true
        << s(";9;#ff00ff;0.000000;5.000000;0;;1;;0;0;0;2.500000;;1") << true << 2.5F << QString();
    QTest::newRow("fixed value of 14 fields")
        << s(";10;#ff00ff;0;5;0;;0;;1;0;3;1.25;Alarm level") << true
        << s(";10;#ff00ff;0.000000;5.000000;0;;0;;1;0;3;1.250000;Alarm level;1") << true << 1.25F
        << s("Alarm level");
    QTest::newRow("fixed value of 15 fields")
        << s("R;10;#ff00ff;0;5;1;12;0;M;0;1;0;-3;Low;0") << true
        << s("R;10;#ff00ff;0.000000;5.000000;1;12;0;M;0;1;0;-3.000000;Low;0") << false << -3.0F
        << s("Low");
}

void tst_Trend::readsEveryLayout()
{
    QFETCH(QString, record);
    QFETCH(bool, fixedValue);
    QFETCH(QString, written);
    QFETCH(bool, visible);
    QFETCH(float, value);
    QFETCH(QString, description);
    if (fixedValue) {
        FixedValueTrend line;
        line.fromFixedValueConfigString(record);
        QCOMPARE(line.toConfigString(), written);
        QCOMPARE(line.visible, visible);
        QCOMPARE(line.value(), value);
        QCOMPARE(line.description(), description);
        QCOMPARE(line.receivedMin, line.min);
        QCOMPARE(line.receivedMax, line.max);
        // The value field never sets the digital flag.
        QCOMPARE(line.digital, record.split(QLatin1Char(';')).at(7) == s("1"));
        FixedValueTrend again;
        again.fromFixedValueConfigString(written);
        QCOMPARE(again.toConfigString(), written);
    } else {
        Trend curve;
        curve.fromConfigString(record);
        QCOMPARE(curve.toConfigString(), written);
        QCOMPARE(curve.visible, visible);
        Trend again;
        again.fromConfigString(written);
        QCOMPARE(again.toConfigString(), written);
    }
}

void tst_Trend::recordKindsAreToldApartBySeparators_data()
{
    QTest::addColumn<unsigned>("separators");
    QTest::addColumn<bool>("curve");
    QTest::addColumn<bool>("fixedValue");
    QTest::addColumn<bool>("newer");
    QTest::newRow("curve, old") << 8u << true << false << false;
    QTest::newRow("fixed, old") << 9u << false << true << false;
    QTest::newRow("neither") << 10u << false << false << true;
    QTest::newRow("curve with axes") << 11u << true << false << true;
    QTest::newRow("curve with visible") << 12u << true << false << true;
    QTest::newRow("fixed with description") << 13u << false << true << true;
    QTest::newRow("fixed with visible") << 14u << false << true << true;
    QTest::newRow("too many") << 15u << false << false << true;
}

void tst_Trend::recordKindsAreToldApartBySeparators()
{
    QFETCH(unsigned, separators);
    QFETCH(bool, curve);
    QFETCH(bool, fixedValue);
    QFETCH(bool, newer);
    bool curveNewer = !newer;
    bool fixedNewer = !newer;
    QCOMPARE(isTrendRecord(separators, curveNewer), curve);
    QCOMPARE(isFixedValueTrendRecord(separators, fixedNewer), fixedValue);
    QCOMPARE(curveNewer, separators != 8);
    QCOMPARE(fixedNewer, separators != 9);
    // What the two writers write is read back as its own kind.
    bool unused = false;
    QVERIFY(isTrendRecord(unsigned(Trend().toConfigString().count(QLatin1Char(';'))), unused));
    QVERIFY(isFixedValueTrendRecord(
        unsigned(FixedValueTrend().toConfigString().count(QLatin1Char(';'))), unused));
}

void tst_Trend::separatorsNeverEnterARecord()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(s("trend reference.*left out")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(s("meta tag.*left out")));
    Trend curve(s("A;B"), s("12"), 1, QString(), 0, 1, Qt::red, false, false, s("M|N"));
    const QString record = curve.toConfigString();
    QCOMPARE(record.count(QLatin1Char(';')), 12);
    QVERIFY(!record.contains(QLatin1Char('|')));
    QVERIFY(record.startsWith(s(";1;")));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(s("description holds a separator")));
    FixedValueTrend line(2.0F, 9, 0, 5, Qt::blue, false, QString());
    line.setDescription(s("low|high"));
    QCOMPARE(line.toConfigString().count(QLatin1Char(';')), 14);
    QVERIFY(!line.toConfigString().contains(QLatin1Char('|')));
}

void tst_Trend::fixedValueLineScalesAroundItsValue()
{
    const FixedValueTrend automatic(2.5F, 9, 0.0F, 100.0F, Qt::red, true, QString());
    QCOMPARE(automatic.min, 2.0F);
    QCOMPARE(automatic.max, 3.0F);
    const FixedValueTrend given(2.5F, 9, 0.0F, 100.0F, Qt::red, false, QString());
    QCOMPARE(given.min, 0.0F);
    QCOMPARE(given.max, 100.0F);
    QCOMPARE(given.receivedMax, 100.0F);
    QVERIFY(given.trendRef().isEmpty());
    QCOMPARE(given.decimals(), 2);

    FixedValueTrend whole(3.0F, 9, 0, 1, Qt::red, false, QString());
    float min = 0;
    float max = 0;
    int steps = -7;
    whole.niceScale(min, max, steps);
    QCOMPARE(min, 2.0F);
    QCOMPARE(max, 4.0F);
    QCOMPARE(steps, -7);
    whole.setValue(0.0F);
    whole.niceScale(min, max, steps);
    QCOMPARE(min, -1.0F);
    QCOMPARE(max, 1.0F);

    whole.setMinMax(0.0F, 10.0F);
    QCOMPARE(whole.receivedMin, 0.0F);
    QCOMPARE(whole.receivedMax, 10.0F);
    QVERIFY(whole.sameValue(FixedValueTrend(0.0F, 10, 5, 6, Qt::blue, false, QString())));
}

void tst_Trend::fixedValueLineAnswersWithItsValue()
{
    const FixedClock clock(QDateTime(QDate(2024, 5, 1), QTime(8, 0)));
    const FixedValueTrend line(7.5F, 9, 0, 10, Qt::red, false, QString());
    const QDateTime from(QDate(2024, 5, 1), QTime(6, 0));
    const QDateTime to = from.addSecs(3600);

    float value = 0;
    QDateTime stamp;
    QVERIFY(line.lastSampleValue(value));
    QCOMPARE(value, 7.5F);
    QVERIFY(line.lastSampleStamp(stamp));
    QCOMPARE(stamp, clock.now());
    value = 0;
    QCOMPARE(line.valueBefore(from, value), 1);
    QCOMPARE(line.valueAfter(from, value), 1);
    QCOMPARE(line.interpolatedValue(from, value), 1);
    QCOMPARE(value, 7.5F);

    QList<QPointF> points;
    line.chartPoints(points, from, from);
    QCOMPARE(points, (QList<QPointF>{QPointF(from.toMSecsSinceEpoch(), 7.5),
                                     QPointF(from.toMSecsSinceEpoch(), 7.5)}));
    QMap<QDateTime, float> bounded;
    line.samplesWithBoundaries(bounded, from, to);
    QCOMPARE(bounded.keys(), (QList<QDateTime>{from, to}));
    QMap<double, float> byMSecs;
    line.samplesByMSecs(byMSecs, from, to);
    QCOMPARE(byMSecs.value(double(to.toMSecsSinceEpoch())), 7.5F);

    TrendSample sample;
    QCOMPARE(line.sampleBefore(from, sample), 0);
    QVERIFY(!line.hitTest(QPointF(5, 5)));
}

void tst_Trend::fixedValueLineIsClippedToThePlot()
{
    QImage image(60, 60, QImage::Format_ARGB32);
    const QColor background(Qt::white);
    bool clipLeftOn = false;
    const auto drawnRows = [&](float value) {
        image.fill(background);
        FixedValueTrend line(value, 9, 0.0F, 10.0F, Qt::red, false, QString());
        line.setPlotRect(QRect(10, 10, 40, 40));
        QPainter painter(&image);
        painter.setClipRect(QRect(0, 0, 5, 5));
        line.drawCurve(&painter);
        clipLeftOn = clipLeftOn || painter.hasClipping();
        painter.end();
        QList<int> rows;
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(30, y) != background)
                rows.append(y);
        }
        return rows;
    };
    // 10 units over 40 rows: value 5 lies on row 50 - 20 = 30.
    QCOMPARE(drawnRows(5.0F), QList<int>{30});
    QVERIFY(drawnRows(20.0F).isEmpty());
    QVERIFY(drawnRows(-1.0F).isEmpty());
    QVERIFY(!clipLeftOn);
}

QTEST_GUILESS_MAIN(tst_Trend)
#include "tst_trend.moc"

// Copyright (c) Vistrel developers
#include "quality/validationsample.h"
#include "trend/trend.h"
#include "testtext.h"

#include <QTest>

namespace {

// All lookups use one year, so only month, day and time vary. The stamp is in local time, like the
// ones read from a body.
QDateTime at2024(int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, minute, second));
}

// Samples on both sides of midnight: 5 January 22:00 = 1, 23:30 = 2; 6 January 01:00 = 3,
// 02:00 = 4. The plot maps 10 seconds to a pixel from 22:00 on, values 0 to 10 over 100 rows.
Trend midnightCurve()
{
    Trend curve;
    // The third record has eight digits because it has to change the day as well as the time; the
    // fourth needs only the time again.
    curve.processTrendData("20240105220000|1;233000|2;06010000|3;020000|4");
    curve.setMinMax(0.0F, 10.0F);
    curve.setDataPeriod(at2024(1, 5, 22, 0), at2024(1, 6, 2, 0));
    // The four hours from 22:00 to 02:00 are 14400 seconds, which at 10 seconds per pixel fill
    // exactly 1440 pixels. Period, width and scale have to be changed together, or the pixel
    // positions in the tests no longer hold.
    curve.setPlotRect(QRect(0, 0, 1440, 100));
    curve.setSecsPerPixel(10.0);
    return curve;
}

// The correction date and the corrector are passed even without a correction; only the operation
// follows the corrected text. That text must not be a null pointer, since its first character is
// read.
ValidationSample lookupValidation(const QDateTime &stamp, const char *value, const char *belowMin,
                                  const char *corrected)
{
    return ValidationSample(stamp, s(value), s(belowMin), s("0"), s("0"), s("0"), s(corrected),
                            at2024(1, 6, 8, 0), s("jan"), s(corrected[0] ? "Manual" : ""),
                            QString());
}

QString stampOf(const TrendSample &sample)
{
    return sample.stamp.toString(s("dd HH:mm:ss"));
}

} // namespace

// Checks the reading side of Trend: lookups by moment and by pixel, tool tip, chart points and
// comments. Most lookups return a count or a bool and write their answer to an argument, so the
// tests check both. The tests on midnightCurve() share its layout, and their pixel numbers are
// worked out from it; the others fill a curve of their own.
class tst_TrendLookup : public QObject
{
    Q_OBJECT
private slots:
    void samplesAroundAMoment_data();
    void samplesAroundAMoment();
    void interpolatesBetweenSamples();
    void nearestSampleAndHits();
    void validationMarksUnderThePointer();
    void toolTipOfASample();
    void chartPointsStepForDigitalCurves();
    void readsUseTheCorrectedValue();
    void boundariesStayWithinTheMonth();
    void commentsTheSampleOfTheSameSecond();
};

// Outside the stored period both directions give the nearest end, so there is an answer on either
// side of the data. At a sample both give that sample. The rows around midnight make each search
// cross into the neighbouring day, where samplesByDay has another key. Empty texts stand for
// nothing found.
void tst_TrendLookup::samplesAroundAMoment_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("before the first")
        << at2024(1, 5, 12, 0) << s("05 22:00:00") << s("05 22:00:00");
    QTest::newRow("at a sample") << at2024(1, 5, 23, 30) << s("05 23:30:00") << s("05 23:30:00");
    QTest::newRow("between, same day")
        << at2024(1, 5, 23, 0) << s("05 22:00:00") << s("05 23:30:00");
    QTest::newRow("before midnight")
        << at2024(1, 5, 23, 45) << s("05 23:30:00") << s("06 01:00:00");
    QTest::newRow("after midnight") << at2024(1, 6, 0, 30) << s("05 23:30:00") << s("06 01:00:00");
    QTest::newRow("after the last") << at2024(1, 7, 0, 0) << s("06 02:00:00") << s("06 02:00:00");
    QTest::newRow("invalid") << QDateTime() << QString() << QString();
}

void tst_TrendLookup::samplesAroundAMoment()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const Trend curve = midnightCurve();
    TrendSample sample;
    QCOMPARE(curve.sampleBefore(moment, sample), before.isEmpty() ? 0 : 1);
    // With nothing found there is no stamp to compare, so only the count of 0 is checked.
    if (!before.isEmpty())
        QCOMPARE(stampOf(sample), before);
    // Cleared so that the sample found before the moment cannot pass for the one after it.
    sample = TrendSample();
    QCOMPARE(curve.sampleAfter(moment, sample), after.isEmpty() ? 0 : 1);
    if (!after.isEmpty())
        QCOMPARE(stampOf(sample), after);

    float value = -1;
    QCOMPARE(curve.valueBefore(moment, value), before.isEmpty() ? 0 : 1);
    // A curve without samples gives 0 for a valid moment as well, so callers have to look at the
    // count before they use the argument.
    QCOMPARE(Trend().sampleBefore(moment, sample), 0);
    QCOMPARE(Trend().valueAfter(moment, value), 0);
}

void tst_TrendLookup::interpolatesBetweenSamples()
{
    const Trend curve = midnightCurve();
    float value = 0;
    // 00:15 lies 45 minutes after 23:30 with value 2 and 45 minutes before 01:00 with value 3, so
    // the result is 2 + 0.5 * (3 - 2) = 2.5. The two neighbours are on different days.
    QCOMPARE(curve.interpolatedValue(at2024(1, 6, 0, 15), value), 1);
    QCOMPARE(value, 2.5F);
    TrendSample sample;
    // The argument is filled in, not replaced: stamp and value are set, while a comment already
    // there stays. Pass a fresh sample if old fields must not show through.
    sample.comment = s("kept");
    QCOMPARE(curve.interpolatedSample(at2024(1, 6, 0, 15), sample), 1);
    QCOMPARE(sample.stamp, at2024(1, 6, 0, 15));
    QCOMPARE(sample.comment, s("kept"));
    // At a sample, and outside the stored period, both neighbours are one sample.
    QCOMPARE(curve.interpolatedValue(at2024(1, 5, 23, 30), value), 0);
    QCOMPARE(curve.interpolatedValue(at2024(1, 4, 0, 0), value), 0);
}

void tst_TrendLookup::nearestSampleAndHits()
{
    const Trend curve = midnightCurve();
    TrendSample sample;
    // Halfway between 23:30 and 01:00 (00:15, x = 810): the earlier sample.
    QCOMPARE(curve.nearestSample(QPointF(810, 0), sample), 1);
    QCOMPARE(stampOf(sample), s("05 23:30:00"));
    QCOMPARE(curve.nearestSample(QPointF(811, 0), sample), 1);
    QCOMPARE(stampOf(sample), s("06 01:00:00"));
    // A point left of the plot finds nothing, although the sample at 22:00 is only five pixels
    // away.
    QCOMPARE(curve.nearestSample(QPointF(-5, 0), sample), 0);

    // 23:30 (value 2) lies at x 540, y 100 - 20 = 80.
    QVERIFY(curve.hitTest(QPointF(540, 83)));
    QVERIFY(curve.hitTest(QPointF(545, 78)));
    QVERIFY(!curve.hitTest(QPointF(540, 84)));
    Trend unmapped = curve;
    // Without a scale for values there is no row to compare with, so even the exact position of
    // the sample is no hit.
    unmapped.unitsPerPixel = 0.0;
    QVERIFY(!unmapped.hitTest(QPointF(540, 80)));
}

void tst_TrendLookup::validationMarksUnderThePointer()
{
    Trend curve;
    QMap<QDateTime, ValidationSample> samples;
    const QDateTime begin = at2024(1, 5, 10, 0);
    // Four cases at one pixel per second: plain at 0, invalid and corrected at 20, corrected only
    // at 22, invalid only at 40. The map is keyed by stamp, so two entries with the same stamp
    // would leave only one.
    for (const auto &sample : {lookupValidation(begin, "1", "0", ""),
                               lookupValidation(begin.addSecs(20), "2", "1", "2.5"),
                               lookupValidation(begin.addSecs(22), "3", "0", "3.5"),
                               lookupValidation(begin.addSecs(40), "4", "1", "")})
        samples.insert(sample.stamp, sample);
    curve.processValidationData(samples);
    curve.setDataPeriod(begin, begin.addSecs(60));
    curve.setPlotRect(QRect(0, 0, 60, 100));
    curve.setSecsPerPixel(1.0);
    // The strip covers rows 200 to 229, so row 205 lies in its upper half and row 220 in its lower
    // half.
    const QRect strip(0, 200, 60, 30);

    TrendSample found;
    // Upper band: invalid samples; lower band: corrected ones.
    QVERIFY(curve.validationMarkAt(strip, QPointF(40, 205), found));
    QCOMPARE(found.value, 4.0F);
    QVERIFY(!curve.validationMarkAt(strip, QPointF(40, 220), found));
    // One pixel beside the mark at 20 is close enough; three pixels beside the mark at 40, further
    // below, is not.
    QVERIFY(curve.validationMarkAt(strip, QPointF(19, 205), found));
    QCOMPARE(found.value, 2.0F);
    QVERIFY(!curve.validationMarkAt(strip, QPointF(37, 205), found));
    // Halfway between two corrected samples: the later one, while the nearest sample is the
    // earlier.
    QVERIFY(curve.validationMarkAt(strip, QPointF(21, 220), found));
    // The sample returned carries its measured value, 3, and not the correction 3.5.
    QCOMPARE(found.value, 3.0F);
    QCOMPARE(curve.nearestSample(QPointF(21, 220), found), 1);
    QCOMPARE(found.value, 2.0F);
}

void tst_TrendLookup::toolTipOfASample()
{
    Trend curve;
    curve.setDecimals(1);
    curve.setUnit(s("m"));
    TrendSample sample;
    sample.value = 40.0F;
    QString text;
    // Without a stamp the text is the value line alone: no date, and no unit although one is set.
    // The single decimal comes from setDecimals.
    curve.sampleToolTip(sample, text);
    QCOMPARE(text, s("Value: 40.0"));

    sample.stamp = at2024(1, 5, 10, 30);
    // Two reasons for being invalid are set, but the text names one, with the minimum ahead of the
    // negative delta.
    sample.belowMin = s("1");
    sample.negativeDelta = s("1");
    sample.correctedValue = s("12.5");
    sample.correctedBy = s("jan");
    sample.correctionOperation = s("Manual");
    sample.correctionStamp = at2024(1, 6, 8, 0);
    sample.comment = s("pump test");
    curve.sampleToolTip(sample, text);
    QCOMPARE(text, s("05-01-2024 10:30:00\nValue: 40.0 m\nInvalid: Value < Min\n"
                     "Corrected: 12.5 m\nBy: jan\n[Manual]\nOn: 06-01-2024 08:00:00\npump test"));

    // A digital curve shows no unit. With the minimum flag cleared the negative delta comes
    // through. Corrector, operation and correction date are still set, yet their lines vanish,
    // because they depend on the corrected value.
    curve.digital = true;
    sample.belowMin.clear();
    sample.correctedValue.clear();
    sample.comment.clear();
    curve.sampleToolTip(sample, text);
    QCOMPARE(text, s("05-01-2024 10:30:00\nValue: 40.0\nInvalid: Negative delta"));
}

void tst_TrendLookup::chartPointsStepForDigitalCurves()
{
    Trend curve;
    curve.digital = true;
    curve.processTrendData("20240105100000|0;10|1;20|1");
    const QDateTime first = at2024(1, 5, 10, 0);
    QList<QPointF> points;
    curve.chartPoints(points, first, first.addSecs(60));
    const double t1 = first.toMSecsSinceEpoch();
    const double t2 = t1 + 10000;
    const double t3 = t1 + 20000;
    // Each sample after the first adds two points, the old value at the new time and then the new
    // value, so the line runs in steps. It does so even at 10:00:20, where the value stays 1:
    // three samples give five points.
    QCOMPARE(points, (QList<QPointF>{QPointF(t1, 0), QPointF(t2, 0), QPointF(t2, 1), QPointF(t3, 1),
                                     QPointF(t3, 1)}));

    curve.digital = false;
    points.clear();
    // The period starts after the first sample, which is left out, and ends exactly on the last
    // one, which is included. Without the digital flag each sample is a single point.
    curve.chartPoints(points, first.addSecs(5), first.addSecs(20));
    QCOMPARE(points, (QList<QPointF>{QPointF(t2, 1), QPointF(t3, 1)}));
}

// The measured value is 40 and the correction 12.5. Three different read paths have to return the
// correction, so none may take the value field directly.
void tst_TrendLookup::readsUseTheCorrectedValue()
{
    Trend curve;
    QMap<QDateTime, ValidationSample> samples;
    const QDateTime stamp = at2024(1, 5, 10, 0);
    samples.insert(stamp, lookupValidation(stamp, "40", "0", "12.5"));
    curve.processValidationData(samples);
    curve.setDataPeriod(stamp.addSecs(-60), stamp.addSecs(60));

    QMap<double, float> byMSecs;
    curve.samplesByMSecs(byMSecs, stamp.addSecs(-60), stamp.addSecs(60));
    QCOMPARE(byMSecs.value(double(stamp.toMSecsSinceEpoch())), 12.5F);
    QMap<QDateTime, float> bounded;
    curve.samplesWithBoundaries(bounded, stamp.addSecs(-60), stamp.addSecs(60));
    QCOMPARE(bounded.value(stamp), 12.5F);
    QList<QPointF> points;
    // Begin and end are the same moment and the sample is still returned: both limits are
    // inclusive.
    curve.chartPoints(points, stamp, stamp);
    QCOMPARE(points, QList<QPointF>{QPointF(stamp.toMSecsSinceEpoch(), 12.5)});
}

void tst_TrendLookup::boundariesStayWithinTheMonth()
{
    Trend curve;
    // Three samples, on 28 February, 1 March and 3 March, leave gaps before, between and after the
    // periods below. The begin of a period takes the latest earlier sample of the same month, its
    // end the next sample after it.
    curve.processTrendData("20240228230000|5;0301020000|7;0303020000|9");

    // The period starts on the first of the month: the previous month gives no value.
    QMap<QDateTime, float> out;
    curve.setDataPeriod(at2024(3, 1, 0, 0), at2024(3, 1, 12, 0));
    curve.samplesWithBoundaries(out, at2024(3, 1, 0, 0), at2024(3, 1, 12, 0));
    QCOMPARE(out.keys(), (QList<QDateTime>{at2024(3, 1, 2, 0), at2024(3, 1, 12, 0)}));
    QCOMPARE(out.value(at2024(3, 1, 12, 0)), 9.0F); // the next sample, two days on

    // From the second: the latest sample of the first.
    out.clear();
    curve.setDataPeriod(at2024(3, 2, 0, 0), at2024(3, 2, 12, 0));
    curve.samplesWithBoundaries(out, at2024(3, 2, 0, 0), at2024(3, 2, 12, 0));
    // No sample lies inside this period, so the two boundary entries are all there is. The default
    // of -1 tells a boundary that is absent from one with a value.
    QCOMPARE(out.value(at2024(3, 2, 0, 0), -1), 7.0F);
    QCOMPARE(out.value(at2024(3, 2, 12, 0), -1), 9.0F);
    QCOMPARE(out.size(), 2);

    // An earlier sample of the same day, and an end with nothing after it.
    out.clear();
    curve.setDataPeriod(at2024(3, 3, 3, 0), at2024(3, 3, 12, 0));
    curve.samplesWithBoundaries(out, at2024(3, 3, 3, 0), at2024(3, 3, 12, 0));
    QCOMPARE(out.keys(), QList<QDateTime>{at2024(3, 3, 3, 0)});
    QCOMPARE(out.value(at2024(3, 3, 3, 0)), 9.0F);

    // Nothing for an empty store or a reversed period.
    out.clear();
    // The begin lies after the end here, and the store does hold samples, so the result is empty
    // because of the period. The next line has a proper period and no samples.
    curve.samplesWithBoundaries(out, at2024(3, 3, 12, 0), at2024(3, 3, 3, 0));
    Trend().samplesWithBoundaries(out, at2024(3, 1, 0, 0), at2024(3, 3, 0, 0));
    QVERIFY(out.isEmpty());
}

void tst_TrendLookup::commentsTheSampleOfTheSameSecond()
{
    Trend curve = midnightCurve();
    TrendSample sample;
    // One second past the sample is no match, and neither is the default sample below with its
    // invalid stamp. Both calls return false.
    sample.stamp = at2024(1, 5, 23, 30, 1);
    sample.comment = s("wrong second");
    QVERIFY(!curve.setSampleComment(sample));
    QVERIFY(!curve.setSampleComment(TrendSample()));

    // Half a second off still matches, because the comparison stops at whole seconds.
    sample.stamp = QDateTime(QDate(2024, 1, 5), QTime(23, 30, 0, 500));
    sample.comment = s("pump 2 started");
    QVERIFY(curve.setSampleComment(sample));
    TrendSample read;
    QVERIFY(curve.sampleBefore(at2024(1, 5, 23, 30), read));
    QCOMPARE(read.comment, s("pump 2 started"));
    // Only the comment is taken over. The value of the sample passed in was never set here, and
    // the stored 2 remains.
    QCOMPARE(read.value, 2.0F);

    // An empty comment is a change like any other: it removes the stored text, and the call still
    // returns true.
    sample.comment.clear();
    QVERIFY(curve.setSampleComment(sample));
    QVERIFY(curve.sampleBefore(at2024(1, 5, 23, 30), read));
    QVERIFY(read.comment.isEmpty());
}

QTEST_GUILESS_MAIN(tst_TrendLookup)
#include "tst_trendlookup.moc"

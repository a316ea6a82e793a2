// Copyright (c) Vistrel developers
#include "quality/validationsample.h"
#include "trend/trend.h"
#include "testtext.h"

#include <QTest>

#include <algorithm>

namespace {

// No time spec is given, so the stamp is in local time, as are the stamps the parsed bodies are
// compared with.
QDateTime stampAt(int year, int month, int day, int hour, int minute, int second, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}

// Every stored sample, each day in store order (latest stored first), days ascending.
QList<TrendSample> stored(const Trend &curve)
{
    QList<TrendSample> samples;
    // The days must come out once each, or a day's samples would be appended again for every
    // repeat. The reset test expects exactly that: two samples stored on one day, one key.
    for (const QString &day : curve.samplesByDay.keys())
        samples += curve.samplesByDay.values(day);
    return samples;
}

// Flattens the store to one line per sample, such as "20240105 103000.000=1.5", so a single
// comparison covers order, stamp, milliseconds and value. QString::number keeps six significant
// digits here, enough for the values in the tables.
QStringList storedTexts(const Trend &curve)
{
    QStringList texts;
    for (const TrendSample &sample : stored(curve)) {
        texts.append(sample.stamp.toString(s("yyyyMMdd HHmmss.zzz")) + QLatin1Char('=') +
                     QString::number(double(sample.value)));
    }
    return texts;
}

// Builds a validation sample with only the fields these tests vary. The helper takes the
// correction before the below-minimum flag, while the constructor wants them the other way round.
// A non-empty correction also brings a corrector and an operation; an empty one leaves both empty.
// The correction pointer must not be null, because its first character is read.
ValidationSample validation(const QDateTime &stamp, const char *value, const char *corrected = "",
                            const char *belowMin = "0")
{
    return ValidationSample(stamp, s(value), s(belowMin), s("0"), s("0"), s("0"), s(corrected),
                            QDateTime(), s(corrected[0] ? "jan" : ""),
                            s(corrected[0] ? "Manual" : ""), QString());
}

} // namespace

// Feeds small bodies and validation maps to a Trend and reads back its public fields. Qt Test runs
// the private slots in the order declared and calls a slot ending in _data first to fill the table
// for its namesake. Each test builds its own Trend, so no state passes between tests. Within a
// test the calls do build on each other, and their order matters.
class tst_TrendImport : public QObject
{
    Q_OBJECT
private slots:
    void storesTheRecordsOfABody_data();
    void storesTheRecordsOfABody();
    void firstAndLastStampFollowTheBodies();
    void missingValuesStayOutOfTheStatistics();
    void valuesThatAreNotFiniteStayOutOfTheRange();
    void resortsTheDaysOfTheKnownStamps();
    void resetPendingEmptiesTheStoreOnce();
    void readsSummerTimeChangeDaysAsQDateTime_data();
    void readsSummerTimeChangeDaysAsQDateTime();
    void storesValidationSamples();
    void heldRangeAndClearing();
};

// Each row pairs a body with the samples expected from it. Records are separated by semicolons and
// hold a stamp, a value and optionally milliseconds, separated by bars. The expected texts follow
// stored(), so within a day the record stored last comes first.
void tst_TrendImport::storesTheRecordsOfABody_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("samples");
    // A shortened stamp replaces the tail of the stamp before it. After 20240105103000, "15" gives
    // 10:30:15, "0005" then gives 10:00:05 and "120000" gives 12:00:00. The expected list is the
    // reverse of arrival, not of time: 10:00:05 stands before 10:30:15.
    QTest::newRow("shortened stamps")
        << QByteArray("20240105103000|1.5;15|2;0005|3;120000|4")
        << QStringList{s("20240105 120000.000=4"), s("20240105 100005.000=3"),
                       s("20240105 103015.000=2"), s("20240105 103000.000=1.5")};
    // Milliseconds come from a 17-digit stamp or from the third field. Where both are present the
    // third field wins: 250 in the stamp and 7 in the field give .007.
    QTest::newRow("milliseconds")
        << QByteArray("20240105103000250|1;20240105103001|2|999;20240105103002250|3|7")
        << QStringList{s("20240105 103002.007=3"), s("20240105 103001.999=2"),
                       s("20240105 103000.250=1")};
    // Duplicates are judged by the whole second and the first one stays. So 10:30:01.900 is
    // dropped because 10:30:01.100 is already there, although the milliseconds differ.
    QTest::newRow("a second is stored once")
        << QByteArray("20240105103000|1;20240105103000|2;20240105103001100|3;"
                      "20240105103001900|4")
        << QStringList{s("20240105 103001.100=3"), s("20240105 103000.000=1")};
    // The first two records have no full stamp before them to complete, so they are dropped, as
    // are the empty record and the seven-digit stamp. 10:30:05 comes once without a value and once
    // with "x", and one sample of value 0 is expected. Hour 25 is not stored, nor is the "10"
    // after it, but "103020" replaces the whole time of day and is stored again.
    QTest::newRow("skipped records")
        << QByteArray("120000|1;30|2;20240105103000|3;;20240105103005;05|x;1234567|9;"
                      "20240105250000|5;10|6;103020|7;")
        << QStringList{s("20240105 103020.000=7"), s("20240105 103005.000=0"),
                       s("20240105 103000.000=3")};
    // Longer tails reach into the date: ten digits replace month and day as well, eight digits the
    // day. "0201000000" moves on to 1 February and "02000001" to 2 February. The samples lie on
    // three days, so they are listed in ascending order.
    QTest::newRow("digits across days")
        << QByteArray("20240131235959|1;0201000000|2;02000001|3")
        << QStringList{s("20240131 235959.000=1"), s("20240201 000000.000=2"),
                       s("20240202 000001.000=3")};
    // Spaces around a number and a leading plus are accepted, and exponents are read. A decimal
    // comma is not: "1,5" gives 0, neither 1.5 nor 1.
    QTest::newRow("numbers as the C locale reads them")
        << QByteArray("20240105103000| 2.5 ;01|-0.125;02|1e3;03|1,5;04|+7")
        << QStringList{s("20240105 103004.000=7"), s("20240105 103003.000=0"),
                       s("20240105 103002.000=1000"), s("20240105 103001.000=-0.125"),
                       s("20240105 103000.000=2.5")};
}

void tst_TrendImport::storesTheRecordsOfABody()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, samples);
    Trend curve;
    curve.processTrendData(body);
    QCOMPARE(storedTexts(curve), samples);
    // size() counts samples, not days, so this also catches a sample that the listing by day would
    // miss.
    QCOMPARE(curve.samplesByDay.size(), samples.size());
}

// Four bodies go into one curve, and each check depends on what the earlier bodies left behind.
// Reordering them changes the expected stamps and range.
void tst_TrendImport::firstAndLastStampFollowTheBodies()
{
    Trend curve;
    curve.processTrendData("20240105103000|5");
    QCOMPARE(curve.firstStamp, stampAt(2024, 1, 5, 10, 30, 0));
    QVERIFY(!curve.lastStamp.isValid()); // one sample moves only the first stamp
    QCOMPARE(curve.lastSample.stamp, stampAt(2024, 1, 5, 10, 30, 0));
    QCOMPARE(curve.lastSample.timeText, s("103000"));
    QCOMPARE(curve.receivedMin, 5.0F);
    QCOMPARE(curve.receivedMax, 5.0F);

    // The range grows from 5..5 to -2..7, and the first stamp stays because 10:30 is still the
    // earliest. With a second sample in the body the last stamp becomes valid.
    curve.processTrendData("20240105110000|7;20240105120000|-2");
    QCOMPARE(curve.firstStamp, stampAt(2024, 1, 5, 10, 30, 0));
    QCOMPARE(curve.lastStamp, stampAt(2024, 1, 5, 12, 0, 0));
    QCOMPARE(curve.receivedMin, -2.0F);
    QCOMPARE(curve.receivedMax, 7.0F);

    // A later single sample moves the last sample, not the last stamp.
    curve.processTrendData("20240105130000|1");
    QCOMPARE(curve.lastStamp, stampAt(2024, 1, 5, 12, 0, 0));
    QCOMPARE(curve.lastSample.stamp, stampAt(2024, 1, 5, 13, 0, 0));
    // Starts at a value no sample in the store has, so the 1 below can only come from the call.
    float value = 0;
    QVERIFY(curve.lastSampleValue(value));
    QCOMPARE(value, 1.0F);

    // An earlier body moves the first stamp; the last sample only moves forward.
    curve.processTrendData("20240104090000|3;20240104100000|4");
    QCOMPARE(curve.firstStamp, stampAt(2024, 1, 4, 9, 0, 0));
    QCOMPARE(curve.lastSample.stamp, stampAt(2024, 1, 5, 13, 0, 0));
}

// A missing value is kept in the store but not in receivedMin and receivedMax, so the number of
// samples and the range have to be checked separately.
void tst_TrendImport::missingValuesStayOutOfTheStatistics()
{
    Trend curve;
    curve.missingValue = s("-999");
    curve.processTrendData("20240105103000|4;01|-999;02|6");
    QCOMPARE(curve.samplesByDay.size(), 3);
    QCOMPARE(curve.receivedMin, 4.0F);
    QCOMPARE(curve.receivedMax, 6.0F);

    // A first sample that is missing leaves the statistics as they were.
    Trend empty;
    empty.missingValue = s("-999");
    // The presets 1 and 2 differ from anything in the body, which shows that the range was left
    // alone and not restarted or cleared.
    empty.receivedMin = 1.0F;
    empty.receivedMax = 2.0F;
    empty.processTrendData("20240105103000|-999");
    QCOMPARE(empty.receivedMin, 1.0F);
    QCOMPARE(empty.receivedMax, 2.0F);

    // A marker that is no number marks nothing: zeros count.
    Trend dashed;
    dashed.missingValue = s("-");
    // If "-" were converted to 0 and used as the marker, the sample of value 0 would be skipped
    // and the minimum would be 4 instead of 0.
    dashed.processTrendData("20240105103000|4;01|0;02|6");
    QCOMPARE(dashed.receivedMin, 0.0F);
    QCOMPARE(dashed.receivedMax, 6.0F);
}

// They are stored and drawn, but have no place on a scale.
void tst_TrendImport::valuesThatAreNotFiniteStayOutOfTheRange()
{
    Trend curve;
    // Only 4 and 6 can form the range. An infinity let in would fix one end of the scale for good,
    // since no later finite value could pass it.
    curve.processTrendData("20240105103000|inf;01|4;02|-inf;03|nan;04|6");
    QCOMPARE(curve.samplesByDay.size(), 5);
    QCOMPARE(curve.receivedMin, 4.0F);
    QCOMPARE(curve.receivedMax, 6.0F);

    // A first sample that is not finite: the range starts with the next one.
    Trend first;
    // The presets are wider than the samples on purpose. A range that was only extended would stay
    // at -50..50, so 7..8 proves that it was restarted, even though the sample that opened the
    // store could not supply it.
    first.receivedMin = -50.0F;
    first.receivedMax = 50.0F;
    first.processTrendData("20240105103000|inf;01|7;02|8");
    QCOMPARE(first.receivedMin, 7.0F);
    QCOMPARE(first.receivedMax, 8.0F);
}

// Sorting is limited to the days of the stamps already known, which is why the two days in the
// expected list follow different orders.
void tst_TrendImport::resortsTheDaysOfTheKnownStamps()
{
    Trend curve;
    curve.processTrendData("20240105100000|1;20240105120000|2");
    // Later answers fill in the day of the last stamp and add another day out of order.
    curve.processTrendData("20240105110000|3;20240105093000|4;20240106120000|5;"
                           "20240106080000|6");
    // On 5 January all four samples stand latest first, although 11:00 and 09:30 arrived last. 6
    // January keeps plain store order: 08:00 was stored after 12:00 and so comes first. Sorting
    // that day too would swap the two.
    QCOMPARE(storedTexts(curve),
             (QStringList{s("20240105 120000.000=2"), s("20240105 110000.000=3"),
                          s("20240105 100000.000=1"), s("20240105 093000.000=4"),
                          s("20240106 080000.000=6"), s("20240106 120000.000=5")}));
}

void tst_TrendImport::resetPendingEmptiesTheStoreOnce()
{
    Trend curve;
    curve.processTrendData("20240105100000|1;20240105120000|9");
    // The flag does not empty the store by itself. The old samples stay until the next body
    // arrives, which clears them, stores its own samples and lowers the flag.
    curve.resetPending = true;
    curve.processTrendData("20240107100000|3;20240107110000|4");
    QVERIFY(!curve.resetPending);
    QCOMPARE(curve.samplesByDay.keys(), QStringList{s("20240107")});
    QCOMPARE(curve.firstStamp, stampAt(2024, 1, 7, 10, 0, 0));
    QCOMPARE(curve.lastStamp, stampAt(2024, 1, 7, 11, 0, 0));
    // The statistics restart only with the first sample in the empty store.
    QCOMPARE(curve.receivedMin, 3.0F);
    // The old maximum of 9 has to be gone; a range carried over the reset would still hold it.
    QCOMPARE(curve.receivedMax, 4.0F);
    QCOMPARE(curve.lastSample.stamp, stampAt(2024, 1, 7, 11, 0, 0));
    // The flag is down by now, so this body adds to the two samples held instead of replacing
    // them.
    curve.processTrendData("20240107120000|5");
    QCOMPARE(curve.samplesByDay.size(), 3);
}

// On these two days local clocks in much of Europe skip or repeat an hour. The test works in the
// local time zone of the machine, so its result depends on that zone.
void tst_TrendImport::readsSummerTimeChangeDaysAsQDateTime_data()
{
    QTest::addColumn<QDate>("day");
    QTest::newRow("31 March 2024") << QDate(2024, 3, 31);
    QTest::newRow("27 October 2024") << QDate(2024, 10, 27);
}

// Checks the stamps parsed from shortened records against the ones QDateTime builds itself,
// through a whole day. The value of each record is its second of the day, so a shifted or lost
// record shows up in the value as well as in the stamp.
void tst_TrendImport::readsSummerTimeChangeDaysAsQDateTime()
{
    QFETCH(QDate, day);
    // A sample every 37 seconds through the day, the first stamp whole, the rest shortened.
    // QDateTime resolves the repeated autumn hour from the hour it last converted, so the
    // references are built first, in time order.
    constexpr int step = 37;
    QByteArray body = day.toString(s("yyyyMMdd")).toLatin1() + "000000|0";
    QList<QDateTime> references{QDateTime(day, QTime(0, 0))};
    for (int second = step; second < 24 * 3600; second += step) {
        const QTime time = QTime(0, 0).addSecs(second);
        body += ';' + time.toString(s("HHmmss")).toLatin1() + '|' + QByteArray::number(second);
        references.append(QDateTime(day, time));
    }
    Trend curve;
    curve.processTrendData(body);

    QList<TrendSample> samples = curve.samplesByDay.values(day.toString(s("yyyyMMdd")));
    // The store lists the latest stored sample first, while the references ascend. Both have to
    // run the same way for the single index below to keep them in step.
    std::reverse(samples.begin(), samples.end());
    int next = 0;
    for (const QDateTime &reference : references) {
        if (!reference.isValid())
            continue; // the spring gap: not stored
        QVERIFY(next < samples.size());
        const TrendSample &sample = samples.at(next++);
        QCOMPARE(sample.stamp.toMSecsSinceEpoch(), reference.toMSecsSinceEpoch());
        QCOMPARE(sample.timeText, reference.toString(s("HHmmss")));
        QCOMPARE(sample.value, float(QTime(0, 0).secsTo(reference.time())));
    }
    // Every stored sample must have been matched; a surplus one, such as a stamp from the gap,
    // would leave the index short.
    QCOMPARE(next, samples.size());
    // Fewer samples than references are expected in March only, where the skipped hour holds no
    // valid stamps. This needs a local zone that skips an hour on 31 March 2024 and a QDateTime
    // that reports such times as invalid. In October all references are stored.
    QCOMPARE(samples.size() < references.size(), day.month() == 3);
}

void tst_TrendImport::storesValidationSamples()
{
    Trend curve;
    curve.missingValue = s("-999");
    // The map orders by stamp, so the samples reach the curve as 08:00, 08:01 and 08:02 whatever
    // the order of insertion. The entry with the invalid stamp is not stored, which leaves three
    // of four.
    QMap<QDateTime, ValidationSample> samples;
    const QDateTime first = stampAt(2024, 2, 1, 8, 0, 0);
    samples.insert(first.addSecs(120), validation(first.addSecs(120), "-999", "3"));
    samples.insert(first, validation(first, "40", "12.5", "1"));
    samples.insert(first.addSecs(60), validation(first.addSecs(60), "20"));
    samples.insert(QDateTime(), validation(QDateTime(), "77"));
    curve.processValidationData(samples);

    QCOMPARE(curve.samplesByDay.size(), 3);
    // Into the empty store the correction restarts the range after the value; the missing
    // value does not count, nor does its correction.
    QCOMPARE(curve.receivedMin, 12.5F);
    // Traced through: 40 opens the range, its correction restarts it at 12.5, 20 raises the
    // maximum, and -999 is skipped together with its correction 3. Hence 12.5..20, without the 40.
    QCOMPARE(curve.receivedMax, 20.0F);
    QCOMPARE(curve.firstStamp, first);
    QCOMPARE(curve.lastStamp, first.addSecs(120));

    const QList<TrendSample> day = curve.samplesByDay.values(s("20240201"));
    // The sample stored first is the last in the list, so this is the one of 08:00. It is a
    // reference into the list above, which must stay alive while it is used.
    const TrendSample &corrected = day.last();
    QCOMPARE(corrected.value, 40.0F);
    QCOMPARE(corrected.correctedValue, s("12.5"));
    QCOMPARE(corrected.correctedBy, s("jan"));
    QCOMPARE(corrected.belowMin, s("1"));
    QVERIFY(!corrected.isValid());
    // The correction is kept beside the measured 40, not written over it. Passing true asks for
    // the corrected value, here the text "12.5" as a number.
    QCOMPARE(corrected.effectiveValue(true), 12.5F);

    // Into a store that holds samples, value and correction both count.
    QMap<QDateTime, ValidationSample> more;
    more.insert(first.addSecs(300), validation(first.addSecs(300), "50", "-4"));
    // The store is not empty now, so the correction extends the range instead of restarting it: 50
    // sets the maximum and -4 the minimum.
    curve.processValidationData(more);
    QCOMPARE(curve.receivedMin, -4.0F);
    QCOMPARE(curve.receivedMax, 50.0F);
}

void tst_TrendImport::heldRangeAndClearing()
{
    Trend curve;
    // A date no sample has marks both arguments, so the checks can tell which of them heldRange
    // wrote.
    QDateTime first = stampAt(2000, 1, 1, 0, 0, 0);
    QDateTime last = first;
    QVERIFY(!curve.heldRange(first, last));
    QCOMPARE(first, stampAt(2000, 1, 1, 0, 0, 0));

    curve.processTrendData("20240105100000|1");
    QVERIFY(!curve.heldRange(first, last)); // no last stamp yet
    // A false result does not mean the arguments are untouched: the first stamp has been filled in
    // while the last keeps its old date. Callers should use the pair only after true.
    QCOMPARE(first, stampAt(2024, 1, 5, 10, 0, 0));
    QCOMPARE(last, stampAt(2000, 1, 1, 0, 0, 0));
    // The repeated first sample is not stored, so the next one is the body's first.
    curve.processTrendData("20240105100000|1;20240105110000|2");
    QVERIFY(!curve.heldRange(first, last));
    curve.processTrendData("20240105120000|3;20240105130000|4");
    QVERIFY(curve.heldRange(first, last));
    QCOMPARE(last, stampAt(2024, 1, 5, 13, 0, 0));

    curve.resetPending = true;
    // Clearing also lowers a pending reset, so the next body is not met by a second emptying. The
    // last stamp and the range survive, which means they say nothing about whether samples are
    // held; heldRange returns false on the empty store despite a valid last stamp.
    curve.clearSamples();
    QVERIFY(!curve.resetPending);
    QVERIFY(curve.samplesByDay.isEmpty());
    QCOMPARE(curve.lastStamp, stampAt(2024, 1, 5, 13, 0, 0));
    QCOMPARE(curve.receivedMax, 4.0F);
    QVERIFY(!curve.heldRange(first, last));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file has to be included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_TrendImport)
#include "tst_trendimport.moc"

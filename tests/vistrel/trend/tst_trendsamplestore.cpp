// Copyright (c) Vistrel developers
#include "trend/trendsample.h"
#include "trend/trendsamplestore.h"
#include "testtext.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace {

// The text field is derived from the stamp, so both agree: 10:00:00 gives "100000", and an invalid
// stamp gives an empty text. The limit flags and correction fields stay at their defaults, and a
// test that needs them sets them afterwards.
TrendSample sample(const QDateTime &stamp, float value, const char *comment = "")
{
    TrendSample result;
    result.stamp = stamp;
    result.timeText = stamp.toString(s("HHmmss"));
    result.value = value;
    result.comment = s(comment);
    return result;
}

// Days are in January 2024 and in local time, so at(5, ...) belongs to the day key 20240105.
QDateTime at(int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2024, 1, day), QTime(hour, minute, second));
}

// Reduces a day to its values in the order the store returns them, so that one comparison checks
// both content and order.
QList<float> values(const TrendSampleStore &store, const char *day)
{
    QList<float> result;
    for (const TrendSample &stored : store.values(s(day)))
        result.append(stored.value);
    return result;
}

} // namespace

// The cases fill stores through the inserting methods and read them back by day text, by numeric
// day key or through a DayView. Positions count from the sample stored last, so position 0 is the
// newest insertion, whatever its time. Fixed examples cover storing, copying, duplicates and clock
// changes, while the drawing case compares the view's searches with plain loops over the same day.
// Each case builds its own stores, so the cases can run in any order.
class tst_TrendSampleStore : public QObject
{
    Q_OBJECT
private slots:
    void readsLikeAMultiMapOfDays();
    void keepsTheTextsOfASample();
    void findsDaysAroundAKey();
    void copiesShareUntilChanged();
    void duplicatesAreFoundPerSecond();
    void timesOfDayOnSummerTimeChangeDays();
    void dayKeyTexts_data();
    void dayKeyTexts();
    void drawingQueriesAgreeWithAWalkThroughTheDay_data();
    void drawingQueriesAgreeWithAWalkThroughTheDay();
};

// Days are inserted with the later one first, to show that keys() sorts by day while the samples
// within a day keep their storing order.
void tst_TrendSampleStore::readsLikeAMultiMapOfDays()
{
    TrendSampleStore store;
    QVERIFY(store.isEmpty());
    QVERIFY(store.insertFront(sample(at(6, 8, 0), 1)));
    QVERIFY(store.insertFront(sample(at(5, 10, 0), 2)));
    QVERIFY(store.insertFront(sample(at(5, 9, 0), 3)));
    QVERIFY(store.insertFront(sample(at(5, 9, 0), 4))); // no duplicate test here
    // A sample without a valid stamp has no day to go to. It is refused with false and leaves the
    // size at 4.
    QVERIFY(!store.insertFront(sample(QDateTime(), 5)));

    QCOMPARE(store.size(), 4);
    QCOMPARE(store.keys(), (QStringList{s("20240105"), s("20240106")}));
    QCOMPARE(values(store, "20240105"), (QList<float>{4, 3, 2})); // latest stored first
    QCOMPARE(store.count(s("20240105")), 3);
    QVERIFY(store.contains(s("20240106")));
    QVERIFY(!store.contains(s("20240107")));
    QVERIFY(store.values(s("nonsense")).isEmpty());

    const TrendSampleStore::DayView day = store.day(20240105);
    // Position 2 is the sample stored first, at 10:00. timeOfDay gives the clock digits as a
    // number, 100000, whereas secondOfDay counts seconds, 32400 for 09:00.
    QCOMPARE(day.count(), 3);
    QCOMPARE(day.timeOfDay(2), 100000);
    QCOMPARE(day.secondOfDay(0), 9 * 3600);
    QCOMPARE(day.msecs(2), at(5, 10, 0).toMSecsSinceEpoch());

    // Before sorting, the 10:00 sample is last in {4, 3, 2}. Sorting puts the latest time in
    // front, so value 2 leads. Only the first value is compared, which leaves the order of the two
    // samples at 09:00 open.
    store.sortDay(20240105);
    QCOMPARE(values(store, "20240105").first(), 2.0F);

    // Removal returns the number of samples dropped, takes the day out of keys() as well, and
    // gives 0 for a day that is no longer there.
    QCOMPARE(store.remove(s("20240105")), 3);
    QCOMPARE(store.remove(s("20240105")), 0);
    QCOMPARE(store.size(), 1);
    QCOMPARE(store.keys(), QStringList{s("20240106")});
    store.clear();
    QVERIFY(store.isEmpty());
    QVERIFY(store.keys().isEmpty());
}

// A sample with all its optional texts goes in first and a bare one after it, so the full sample
// must come back from position 1 without lending any text to its neighbour.
void tst_TrendSampleStore::keepsTheTextsOfASample()
{
    TrendSampleStore store;
    // The 250 ms are there to show that the stamp keeps its milliseconds although timeText has
    // only whole seconds.
    TrendSample full = sample(QDateTime(QDate(2024, 1, 5), QTime(10, 0, 0, 250)), 40.0F, "note");
    full.belowMin = s("1");
    full.aboveMax = s("0");
    full.positiveDelta = s("0");
    full.negativeDelta = s("0");
    full.correctedValue = s("12.5");
    full.correctionStamp = at(6, 8, 0);
    full.correctedBy = s("jan");
    full.correctionOperation = s("x*2");
    store.insertFront(full);
    store.insertFront(sample(at(5, 11, 0), 7));

    const TrendSample read = store.values(s("20240105")).last();
    QCOMPARE(read.stamp, full.stamp);
    QCOMPARE(read.timeText, s("100000"));
    QCOMPARE(read.value, 40.0F);
    QCOMPARE(read.belowMin, s("1"));
    QCOMPARE(read.aboveMax, s("0"));
    QCOMPARE(read.correctedValue, s("12.5"));
    QCOMPARE(read.correctionStamp, at(6, 8, 0));
    QCOMPARE(read.correctedBy, s("jan"));
    QCOMPARE(read.correctionOperation, s("x*2"));
    QCOMPARE(read.comment, s("note"));

    const TrendSampleStore::DayView day = store.day(20240105);
    // The sample with the belowMin flag is not valid, and its correction of 12.5 is plotted in
    // place of the stored 40. The bare sample is valid and plots its own value.
    QVERIFY(!day.isValid(1));
    QVERIFY(day.hasCorrection(1));
    QCOMPARE(day.plottedValue(1), 12.5F);
    QVERIFY(day.isValid(0));
    QCOMPARE(day.plottedValue(0), 7.0F);
    QVERIFY(day.sample(0).belowMin.isEmpty());

    // A null comment clears the stored one. The correction's author must survive, since the
    // comment is changed on its own.
    store.setComment(20240105, 1, QString());
    QVERIFY(store.values(s("20240105")).last().comment.isEmpty());
    QCOMPARE(store.values(s("20240105")).last().correctedBy, s("jan"));
}

// Both searches include the key itself: the floor of 20240109 is 20240109. The result 0 means that
// no stored day lies on that side, which works because 0 is not the key of any date.
void tst_TrendSampleStore::findsDaysAroundAKey()
{
    TrendSampleStore store;
    store.insertFront(sample(at(3, 12, 0), 1));
    store.insertFront(sample(at(9, 12, 0), 2));
    QCOMPARE(store.ceilingDayKey(20240101), 20240103);
    QCOMPARE(store.ceilingDayKey(20240104), 20240109);
    QCOMPARE(store.ceilingDayKey(20240110), 0);
    QCOMPARE(store.floorDayKey(20240108), 20240103);
    QCOMPARE(store.floorDayKey(20240109), 20240109);
    QCOMPARE(store.floorDayKey(20240102), 0);
    QVERIFY(store.day(20240104).isEmpty());
}

// Each way of changing a copy, by inserting, editing a comment and removing a day, must leave the
// original as it was.
void tst_TrendSampleStore::copiesShareUntilChanged()
{
    TrendSampleStore original;
    original.insertFront(sample(at(5, 10, 0), 1, "first"));
    TrendSampleStore copy = original;
    copy.insertFront(sample(at(5, 11, 0), 2));
    // The insertion before this moved the shared sample from position 0 to position 1, so this
    // edits the very sample that the original still holds.
    copy.setComment(20240105, 1, s("changed"));
    TrendSampleStore other = original;
    QCOMPARE(other.remove(s("20240105")), 1);

    QCOMPARE(original.size(), 1);
    QCOMPARE(original.values(s("20240105")).first().comment, s("first"));
    QCOMPARE(copy.size(), 2);
    QCOMPARE(copy.values(s("20240105")).last().comment, s("changed"));
    QVERIFY(other.isEmpty());

    // Assigning over a changed store drops its own samples and edits, leaving just the one sample
    // of the original.
    copy = original;
    QCOMPARE(copy.size(), 1);
}

// insertFrontIfNew compares whole seconds of the day, not milliseconds or values, and returns
// false without storing when the second is taken.
void tst_TrendSampleStore::duplicatesAreFoundPerSecond()
{
    TrendSampleStore store;
    TrendSampleStore::Sample compact;
    compact.dayKey = 20240105;
    compact.secondOfDay = 3600;
    compact.msecs = QDateTime(QDate(2024, 1, 5), QTime(1, 0, 0, 100)).toMSecsSinceEpoch();
    compact.value = 1;
    QVERIFY(store.insertFrontIfNew(compact));
    // 01:00:00.100 becomes 01:00:00.900, still second 3600, so the new value 2 does not make it a
    // new sample.
    compact.msecs += 800;
    compact.value = 2;
    QVERIFY(!store.insertFrontIfNew(compact));
    // Both time fields move together to 01:00:01.100, because secondOfDay and msecs have to
    // describe the same instant. The value is still 2 from the refused attempt, hence {2, 1}
    // below.
    compact.secondOfDay += 1;
    compact.msecs += 200;
    QVERIFY(store.insertFrontIfNew(compact));
    QCOMPARE(values(store, "20240105"), (QList<float>{2, 1}));

    // A raw insertion counts for the duplicate test too.
    store.insertFront(sample(at(5, 2, 0), 3));
    compact.secondOfDay = 7200;
    compact.msecs = at(5, 2, 0).toMSecsSinceEpoch();
    QVERIFY(!store.insertFrontIfNew(compact));

    // Sparse days and dense ones find their seconds alike.
    for (const int count : {30, 300}) {
        TrendSampleStore day;
        const QDateTime midnight(QDate(2024, 1, 7), QTime(0, 0));
        TrendSampleStore::Sample each;
        each.dayKey = 20240107;
        for (int second = 0; second < count; ++second) {
            // Seconds are multiples of 7, so 14 is taken from the third sample on and 15 stays
            // free for the checks after the loop.
            each.secondOfDay = second * 7;
            each.msecs = midnight.addSecs(second * 7).toMSecsSinceEpoch();
            QVERIFY(day.insertFrontIfNew(each));
        }
        each.secondOfDay = 14;
        // Half a second later is still second 14 and is refused. Adding 1000 ms below gives 15.5
        // s, which is free.
        each.msecs = midnight.addSecs(14).toMSecsSinceEpoch() + 500;
        QVERIFY(!day.insertFrontIfNew(each));
        each.secondOfDay = 15;
        each.msecs += 1000;
        QVERIFY(day.insertFrontIfNew(each));
        QCOMPARE(day.size(), count + 1);
    }

    // A sample that does not belong to its day is refused.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(s("outside its day")));
    // The instant is on 9 January while dayKey still says the 5th. Second 10 is free on that day,
    // so the refusal cannot come from the duplicate test. The announced warning must also appear,
    // or QTest fails the case.
    compact.msecs = at(9, 2, 0).toMSecsSinceEpoch();
    compact.secondOfDay = 10;
    QVERIFY(!store.insertFrontIfNew(compact));
    QCOMPARE(store.size(), 3);
}

// Times of day must follow the clock and not the time elapsed since midnight. The expected values
// need a local time zone that changes its clocks on these dates at these hours, as Central Europe
// does.
void tst_TrendSampleStore::timesOfDayOnSummerTimeChangeDays()
{
    TrendSampleStore store;
    // With the hour from 02:00 skipped, 03:30 is only 9000 seconds after midnight, yet it must
    // read as 33000.
    const QDateTime spring = QDateTime(QDate(2024, 3, 31), QTime(3, 30));
    store.insertFront(sample(spring, 1));
    QCOMPARE(store.day(20240331).timeOfDay(0), 33000);
    QCOMPARE(store.values(s("20240331")).first().stamp, spring);

    // Both 02:30s of the autumn change are 02:30 by the clock.
    const qint64 summer =
        QDateTime(QDate(2024, 10, 27), QTime(0, 30)).toMSecsSinceEpoch() + 2 * 3600 * 1000;
    store.insertFront(sample(QDateTime::fromMSecsSinceEpoch(summer), 2));
    store.insertFront(sample(QDateTime::fromMSecsSinceEpoch(summer + 3600 * 1000), 3));
    store.insertFront(sample(QDateTime(QDate(2024, 10, 27), QTime(23, 59, 59)), 4));
    // Position 2 is the first 02:30 and position 1 the second. Their clock times are equal, so
    // only msecs tells them apart, by one hour.
    const TrendSampleStore::DayView autumn = store.day(20241027);
    QCOMPARE(autumn.timeOfDay(2), 23000);
    QCOMPARE(autumn.timeOfDay(1), 23000);
    QCOMPARE(autumn.timeOfDay(0), 235959);
    QCOMPARE(autumn.msecs(1) - autumn.msecs(2), qint64(3600 * 1000));
    QCOMPARE(store.values(s("20241027")).at(1).timeText, s("023000"));
}

void tst_TrendSampleStore::dayKeyTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::newRow("date") << s("20240105") << 20240105;
    // Leading zeros are lost in the number, 00010101 becoming 10101, so the way back to text has
    // to pad to eight digits.
    QTest::newRow("early year") << s("00010101") << 10101;
    QTest::newRow("no such day") << s("20240230") << 0;
    QTest::newRow("too short") << s("2024015") << 0;
    QTest::newRow("not a number") << s("2024o105") << 0;
}

void tst_TrendSampleStore::dayKeyTexts()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    QCOMPARE(TrendSampleStore::dayKeyFromText(text), key);
    // The key 0 stands for every unusable text, so there is no single text to turn it back into.
    if (key != 0)
        QCOMPARE(TrendSampleStore::dayKeyText(key), text);
}

void tst_TrendSampleStore::drawingQueriesAgreeWithAWalkThroughTheDay_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("ordered");
    QTest::addColumn<int>("secondsApart");
    QTest::newRow("in order, a sample a second") << QDate(2024, 1, 5) << true << 1;
    QTest::newRow("in order, gaps") << QDate(2024, 1, 5) << true << 37;
    QTest::newRow("out of order") << QDate(2024, 1, 5) << false << 23;
    QTest::newRow("summer time starts") << QDate(2024, 3, 31) << true << 11;
    QTest::newRow("summer time ends") << QDate(2024, 10, 27) << true << 13;
}

// Fills one day, then makes 60 probes spread over it. Each probe works out the expected answer
// with a simple loop and compares the view's query with it, so a faster search must give the same
// position, ties included.
void tst_TrendSampleStore::drawingQueriesAgreeWithAWalkThroughTheDay()
{
    QFETCH(QDate, date);
    QFETCH(bool, ordered);
    QFETCH(int, secondsApart);
    TrendSampleStore store;
    const QDateTime midnight(date, QTime(0, 0));
    const QDateTime next(date.addDays(1), QTime(0, 0));
    // The length is taken from the two midnights because a day of 24 hours cannot be assumed:
    // where summer time starts it is 82800 seconds, where it ends 90000.
    const qint64 length = midnight.secsTo(next);
    QVector<qint64> offsets;
    // Starting at second 3 leaves room before the first sample, so the probe for second 0 finds
    // nothing at or before it.
    for (qint64 t = 3; t < length; t += secondsApart)
        offsets.append(t);
    if (!ordered) // the second half first
        std::rotate(offsets.begin(), offsets.begin() + offsets.size() / 2, offsets.end());
    // Integer division leaves just the whole numbers 0 to 10. For t = 3, 23757 % 101 is 22, which
    // gives 2. Such ties show whether the first extreme is the one returned.
    for (const qint64 t : offsets) // values with many equal extremes
        store.insertFront(sample(midnight.addSecs(t), float((t * 7919) % 101 / 10)));
    const TrendSampleStore::DayView day = store.day(TrendSampleStore::dayKey(date));
    QCOMPARE(day.count(), offsets.size());
    QCOMPARE(day.isTimeOrdered(), ordered);

    const TrendSampleStore::Entry *stored = day.stored();
    const int count = day.count();
    const qint64 base = midnight.toMSecsSinceEpoch();
    for (int probe = 0; probe < 60; ++probe) {
        // Dividing by 61 keeps the start below count for each probe up to 59, so a range is never
        // empty. The width grows from one entry at probe 0 by 7 times the square of the probe,
        // until the end of the day cuts it off.
        const int from = probe * count / 61;
        const int to = qMin(count, from + 1 + probe * probe * 7);
        // Extremes of a range: the first smallest and the first largest, with their stamps and
        // values, which may come from the summary.
        TrendSampleStore::DayView::Extreme smallest;
        TrendSampleStore::DayView::Extreme largest;
        day.extremes(from, to, smallest, largest);
        int low = from;
        int high = from;
        for (int i = from; i < to; ++i) {
            // Strict comparisons keep the earlier index when values are equal, which is the tie
            // rule that extremes() has to follow.
            low = day.plottedValue(stored[i]) < day.plottedValue(stored[low]) ? i : low;
            high = day.plottedValue(stored[i]) > day.plottedValue(stored[high]) ? i : high;
        }
        QCOMPARE(smallest.position, low);
        QCOMPARE(largest.position, high);
        for (const auto &[extreme, at] : {std::pair{smallest, low}, std::pair{largest, high}}) {
            QCOMPARE(extreme.msecs, day.msecs(stored[at]));
            QCOMPARE(extreme.value, day.plottedValue(stored[at]));
        }
        if (ordered) {
            // The first position at or after an instant, wherever the search starts.
            const qint64 instant = base + qint64(probe) * length * 1000 / 60 + probe * 7;
            // The walk gives `to` when the whole range is earlier. With a sample a second, probe 1
            // covers indexes 1416 to 1423, up to 1426 s, and looks for 1440 s, so the answer is
            // 1424.
            int walked = from;
            while (walked < to && day.msecs(stored[walked]) < instant)
                ++walked;
            // A hint may speed up the search but must not alter its result. The values tried are
            // one outside the range, both ends and the middle.
            for (const int hint : {-1, from, to - 1, (from + to) / 2})
                QCOMPARE(day.lowerBound(from, to, instant, hint), walked);
        }
        // Lookups by wall-clock second, as walks from the front find them.
        const int second = probe * 1439 + probe % 3;
        // From here on, positions count from the sample stored last, unlike the indexes into
        // stored() above. A result of -1 means that no sample qualifies.
        int atOrBefore = -1;
        for (int i = 0; i < count && atOrBefore < 0; ++i)
            atOrBefore = day.secondOfDay(i) <= second ? i : -1;
        QCOMPARE(day.firstAtOrBefore(second), atOrBefore);
        // Only an unbroken run from the front counts: the walk ends at the first sample that is
        // earlier than the second, even if later ones follow behind it. It stays -1 when the front
        // sample is already too early.
        int frontRun = -1;
        for (int i = 0; i < count && day.secondOfDay(i) >= second; ++i)
            frontRun = i;
        QCOMPARE(day.lastOfFrontAtOrAfter(second), frontRun);
        // Whichever comes first from the front decides: a sample in the same second gives
        // SameSecond, an earlier one gives its position. On a day out of order, an equal second
        // behind an earlier sample is therefore not reported.
        int before = TrendSampleStore::DayView::NoneBefore;
        for (int i = 0; i < count; ++i) {
            if (day.secondOfDay(i) == second) {
                before = TrendSampleStore::DayView::SameSecond;
                break;
            }
            if (day.secondOfDay(i) < second) {
                before = i;
                break;
            }
        }
        QCOMPARE(day.latestBefore(second), before);
    }
}

QTEST_GUILESS_MAIN(tst_TrendSampleStore)
#include "tst_trendsamplestore.moc"

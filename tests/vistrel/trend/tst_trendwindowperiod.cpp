// Copyright (c) Vistrel developers
// The period controls of the trend windows: the period buttons under a fixed clock, the range
// answer setting the slider, the start month clamped and the period shifted into it, and the
// slider's values and handles against the edits.
#include "trend/trendwindowperiod.h"

#include "core/clock.h"
#include "rangeslider/doublerangeslider.h"
#include "testtext.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QTest>
#include <QTimeEdit>

namespace {
using PeriodPair = QPair<QDateTime, QDateTime>;

// Time parts left out are 0, so three arguments give midnight, which the tables use for the begin
// of a whole day.
QDateTime periodMoment(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return {QDate(year, month, day), QTime(hour, minute, second)};
}
} // namespace

/// The controls of a period bar, a plot double that records the periods sent to it.
class PeriodBench
{
public:
    // The period object gets pointers to the bench's widgets and two callbacks in place of a plot:
    // one reads the current period, the other sets it. Both work on plotBegin and plotEnd, so a
    // test can change the plot's period by assigning these.
    PeriodBench()
        : period({&beginDate, &beginTime, &endDate, &endTime, &rangeStart, &rangeEnd, &slider},
                 [this](QDateTime &begin, QDateTime &end) {
                     // The period is handed back through the reference arguments, and the answer
                     // is true on every call.
                     begin = plotBegin;
                     end = plotEnd;
                     return true;
                 },
                 [this](const QDateTime &begin, const QDateTime &end) {
                     // The period is recorded and also taken over, so the next read gives back
                     // what was sent last. Without that a shift of the period would start again
                     // from the old dates.
                     sent.append({begin, end});
                     plotBegin = begin;
                     plotEnd = end;
                 })
    {
        // With tracking off a handle's position can differ from its value, which
        // handlesFollowThePeriodWithoutSettingValues() depends on.
        slider.setTracking(false);
        // With these connections a plain setDate() on the start month, or new slider values, run
        // the slots of the period object. The begin and end edits are not connected, so tests call
        // endDateChanged() themselves.
        QObject::connect(&slider, &DoubleRangeSlider::valuesChanged, &period,
                         &TrendWindowPeriod::valuesChanged);
        QObject::connect(&rangeStart, &QDateEdit::dateChanged, &period,
                         &TrendWindowPeriod::startRangeChanged);
    }

    // The rows without a usable range expect August 2024, the month of this fixed moment. It is
    // the first member, so it is in place before the widgets and the period object are built.
    FixedClock clock{periodMoment(2024, 8, 20, 8)};
    QDateTimeEdit beginDate;
    QTimeEdit beginTime;
    QDateTimeEdit endDate;
    QTimeEdit endTime;
    // QDateEdit emits dateChanged only for a real change; this date differs from the start months
    // the tests set, so startRangeChanged() does run.
    QDateEdit rangeStart{QDate(2000, 1, 1)};
    QLabel rangeEnd;
    DoubleRangeSlider slider;
    QDateTime plotBegin = periodMoment(2024, 8, 19, 0);
    QDateTime plotEnd = periodMoment(2024, 8, 19, 23, 59, 59);
    QList<PeriodPair> sent;
    // Must stay the last member: it holds pointers to the widgets above, so it has to be built
    // after them and destroyed before them.
    TrendWindowPeriod period;
};

// Tests the period rules in two ways: buttonPeriod() as a static function that is given the
// moment, and the rest on a PeriodBench, made anew in each test so that no slider value or sent
// period carries over.
class tst_TrendWindowPeriod : public QObject
{
    Q_OBJECT
private slots:
    void buttonPeriods_data();
    void buttonPeriods();
    void rangeAnswerSetsStartMonthAndSlider_data();
    void rangeAnswerSetsStartMonthAndSlider();
    void startMonthIsClampedIntoTheRange();
    void aLaterStartMonthShiftsThePeriodAndCutsItsEnd();
    void sliderValuesGiveWholeDays();
    void handlesFollowThePeriodWithoutSettingValues();
    void endDateMovesTheUpperValueFromTheStartMonth();
};

void tst_TrendWindowPeriod::buttonPeriods_data()
{
    using Button = TrendWindowPeriod::Button;
    // The enum travels as an int, so the test data needs no meta type for it; buttonPeriods()
    // casts it back.
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("moving");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("begin");
    QTest::addColumn<QDateTime>("end");
    // This day is a Sunday and also the 31st, so it tries the last day of a week and a month with
    // no equal day in February.
    const QDateTime sunday = periodMoment(2024, 3, 31, 14, 30, 15);
    QTest::newRow("day, calendar") << int(Button::Day) << true << sunday << periodMoment(2024, 3, 31)
                                   << periodMoment(2024, 3, 31, 23, 59, 59);
    // Of the periods back from now, the day is the one that keeps the time: it runs from the same
    // clock time on the day before up to now itself. The others run over whole days.
    QTest::newRow("day, back from now") << int(Button::Day) << false << sunday
                                        << periodMoment(2024, 3, 30, 14, 30, 15) << sunday;
    // Weeks run from Monday to Sunday, so Sunday the 31st still belongs to the week that began on
    // the 25th.
    QTest::newRow("week on a Sunday, calendar") << int(Button::Week) << true << sunday
                                                << periodMoment(2024, 3, 25)
                                                << periodMoment(2024, 3, 31, 23, 59, 59);
    // On a Monday the week begins on that same day and not seven days earlier.
    QTest::newRow("week on a Monday, calendar") << int(Button::Week) << true
                                                << periodMoment(2024, 3, 25, 9) << periodMoment(2024, 3, 25)
                                                << periodMoment(2024, 3, 31, 23, 59, 59);
    // 31 March less seven days is 24 March, and both ends count as whole days: 24 to 31 is eight
    // days.
    QTest::newRow("week, back from now: eight days") << int(Button::Week) << false << sunday
                                                     << periodMoment(2024, 3, 24)
                                                     << periodMoment(2024, 3, 31, 23, 59, 59);
    QTest::newRow("month on 31 March, calendar") << int(Button::Month) << true << sunday
                                                 << periodMoment(2024, 3, 1)
                                                 << periodMoment(2024, 3, 31, 23, 59, 59);
    // One month back from 31 March would be 31 February; QDate::addMonths() takes the last valid
    // day instead, 29 February in the leap year 2024.
    QTest::newRow("month on 31 March, back: end of February")
        << int(Button::Month) << false << sunday << periodMoment(2024, 2, 29)
        << periodMoment(2024, 3, 31, 23, 59, 59);
    QTest::newRow("year, calendar") << int(Button::Year) << true << sunday << periodMoment(2024, 1, 1)
                                    << periodMoment(2024, 12, 31, 23, 59, 59);
    // 29 February does not exist in 2023, so a year back is 28 February. The end is the last
    // second of the current day, not 10:00.
    QTest::newRow("year on 29 February, back") << int(Button::Year) << false
                                               << periodMoment(2024, 2, 29, 10) << periodMoment(2023, 2, 28)
                                               << periodMoment(2024, 2, 29, 23, 59, 59);
}

void tst_TrendWindowPeriod::buttonPeriods()
{
    QFETCH(int, button);
    QFETCH(bool, moving);
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, begin);
    QFETCH(QDateTime, end);
    const PeriodPair period =
        TrendWindowPeriod::buttonPeriod(TrendWindowPeriod::Button(button), moving, now);
    QCOMPARE(period.first, begin);
    QCOMPARE(period.second, end);
}

void tst_TrendWindowPeriod::rangeAnswerSetsStartMonthAndSlider_data()
{
    QTest::addColumn<QDateTime>("rangeBegin");
    QTest::addColumn<QDateTime>("rangeEnd");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<double>("sliderMaximum");
    QTest::addColumn<QString>("endText");
    // A year before 20 August 2024, taken to the first of its month, is 1 August 2023. The slider
    // counts days from there to the range end: 366 to 1 August 2024, since 29 February lies
    // between, plus 19 makes 385.
    QTest::newRow("three years: a year before the end, from the first")
        << periodMoment(2021, 6, 1) << periodMoment(2024, 8, 20, 8) << QDate(2023, 8, 1) << 385.0
        << s("August-2024");
    QTest::newRow("seventeen months") << periodMoment(2023, 3, 15, 12) << periodMoment(2024, 8, 20, 8)
                                      << QDate(2023, 8, 1) << 385.0 << s("August-2024");
    // The range is shorter than a year, so the start is its begin with the day kept: 20 days left
    // in June, 31 in July and 20 in August make 71.
    QTest::newRow("two months: the range begin itself")
        << periodMoment(2024, 6, 10) << periodMoment(2024, 8, 20) << QDate(2024, 6, 10) << 71.0
        << s("August-2024");
    // Without dates the month of the clock is used as a whole: 1 to 31 August is 30 days on the
    // slider.
    QTest::newRow("unreadable: the current month") << QDateTime() << QDateTime()
                                                   << QDate(2024, 8, 1) << 30.0 << s("August-2024");
    // A range without length is handled like an unreadable one, so May does not appear.
    QTest::newRow("begin equals end: the current month")
        << periodMoment(2024, 5, 1) << periodMoment(2024, 5, 1) << QDate(2024, 8, 1) << 30.0
        << s("August-2024");
}

void tst_TrendWindowPeriod::rangeAnswerSetsStartMonthAndSlider()
{
    QFETCH(QDateTime, rangeBegin);
    QFETCH(QDateTime, rangeEnd);
    QFETCH(QDate, start);
    QFETCH(double, sliderMaximum);
    QFETCH(QString, endText);
    PeriodBench bench;
    bench.period.setTrendRange(rangeBegin, rangeEnd);
    QCOMPARE(bench.rangeStart.date(), start);
    QCOMPARE(bench.slider.maximum(), sliderMaximum);
    QCOMPARE(bench.rangeEnd.text(), endText);
    // The handles show the plot's period.
    QCOMPARE(bench.slider.maximumPosition(), double(start.daysTo(QDate(2024, 8, 19))));
    // 19 August is the end of the plot's period in the bench, not the end of the range: the edits
    // and handles follow what the plot shows.
    QCOMPARE(bench.endDate.date(), QDate(2024, 8, 19));
}

void tst_TrendWindowPeriod::startMonthIsClampedIntoTheRange()
{
    PeriodBench bench;
    bench.period.setTrendRange(periodMoment(2023, 3, 15, 12), periodMoment(2024, 8, 20, 8));
    // January 2022 lies before the range. The start goes to the first of the range's first month,
    // 1 March, although the range itself begins on the 15th.
    bench.rangeStart.setDate(QDate(2022, 1, 1));
    QCOMPARE(bench.rangeStart.date(), QDate(2023, 3, 1));
    // Past the range the start goes to the first of the month in which the range ends.
    bench.rangeStart.setDate(QDate(2024, 12, 1));
    QCOMPARE(bench.rangeStart.date(), QDate(2024, 8, 1));
    QCOMPARE(bench.rangeEnd.text(), s("August-2024"));
    // After a change of the start month the slider runs to the last day of the final month: 1 to
    // 31 August is 30, although the range ends on the 20th.
    QCOMPARE(bench.slider.maximum(), 30.0);
}

void tst_TrendWindowPeriod::aLaterStartMonthShiftsThePeriodAndCutsItsEnd()
{
    PeriodBench bench;
    bench.period.setTrendRange(periodMoment(2023, 3, 15, 12), periodMoment(2024, 8, 20, 8));
    // These are set on the plot directly, so the start month change has to read the period from
    // the plot and not from the edits.
    bench.plotBegin = periodMoment(2023, 9, 25, 6);
    bench.plotEnd = periodMoment(2023, 10, 5, 18);
    // Drops what setTrendRange() sent, so that first() below is the first period sent for the new
    // start month.
    bench.sent.clear();
    // A start month of 1 October: the period moves 6 days on and keeps its length.
    bench.rangeStart.setDate(QDate(2023, 10, 1));
    QVERIFY(!bench.sent.isEmpty());
    // From 25 September to 1 October is 6 days, so 5 October becomes 11 October; both times of
    // day, 06:00 and 18:00, are kept.
    QCOMPARE(bench.sent.first(), PeriodPair(periodMoment(2023, 10, 1, 6), periodMoment(2023, 10, 11, 18)));
    QCOMPARE(bench.beginDate.date(), QDate(2023, 10, 1));
    // Slider values count from the new start month: 1 October is 0 and 11 October is 10.
    QCOMPARE(bench.slider.minimumValue(), 0.0);
    QCOMPARE(bench.slider.maximumValue(), 10.0);

    // A period past the slider's last day is cut at it.
    bench.plotBegin = periodMoment(2024, 8, 1);
    bench.plotEnd = periodMoment(2024, 9, 5, 12);
    bench.sent.clear();
    bench.rangeStart.setDate(QDate(2024, 8, 1));
    // The begin is on the start month already, so nothing shifts. 5 September would be day 35,
    // past the slider's 30, so the end becomes 31 August and keeps its time 12:00.
    QCOMPARE(bench.sent.first(), PeriodPair(periodMoment(2024, 8, 1), periodMoment(2024, 8, 31, 12)));
}

void tst_TrendWindowPeriod::sliderValuesGiveWholeDays()
{
    PeriodBench bench;
    bench.period.setTrendRange(periodMoment(2023, 3, 15, 12), periodMoment(2024, 8, 20, 8));
    // The slider gives dates only; the times of day come from these two edits and must appear in
    // the period sent.
    bench.beginTime.setTime(QTime(6, 0));
    bench.endTime.setTime(QTime(18, 0));
    bench.sent.clear();
    // Days after the start month, 1 August 2023, a fraction dropped.
    bench.period.valuesChanged(10.9, 40.2);
    // 10.9 becomes 10, which is 11 August, and 40.2 becomes 40, which is 10 September. The whole
    // list is compared, so one change of values must send exactly one period.
    QCOMPARE(bench.sent, (QList<PeriodPair>{{periodMoment(2023, 8, 11, 6), periodMoment(2023, 9, 10, 18)}}));
    QCOMPARE(bench.beginDate.date(), QDate(2023, 8, 11));
    QCOMPARE(bench.endDate.date(), QDate(2023, 9, 10));
}

void tst_TrendWindowPeriod::handlesFollowThePeriodWithoutSettingValues()
{
    PeriodBench bench;
    bench.period.setTrendRange(periodMoment(2023, 3, 15, 12), periodMoment(2024, 8, 20, 8));
    const double lowerValue = bench.slider.minimumValue();
    bench.period.setNewDates(periodMoment(2024, 2, 1, 6), periodMoment(2024, 3, 1, 18));
    // The handles stand at days from the start month: 184 for 1 February and 213 for 1 March 2024.
    QCOMPARE(bench.slider.minimumPosition(), double(QDate(2023, 8, 1).daysTo(QDate(2024, 2, 1))));
    QCOMPARE(bench.slider.maximumPosition(), double(QDate(2023, 8, 1).daysTo(QDate(2024, 3, 1))));
    // The value stays as it was while the handle moves. Setting values here would run
    // valuesChanged(), which sends a period to the plot again.
    QCOMPARE(bench.slider.minimumValue(), lowerValue);
    QCOMPARE(bench.beginTime.time(), QTime(6, 0));
    QCOMPARE(bench.endTime.time(), QTime(18, 0));
    // A period before the start month puts both handles at 0.
    bench.period.setNewDates(periodMoment(2023, 1, 1), periodMoment(2023, 2, 1));
    QCOMPARE(bench.slider.minimumPosition(), 0.0);
    QCOMPARE(bench.slider.maximumPosition(), 0.0);
}

void tst_TrendWindowPeriod::endDateMovesTheUpperValueFromTheStartMonth()
{
    PeriodBench bench;
    bench.period.setTrendRange(periodMoment(2023, 3, 15, 12), periodMoment(2024, 8, 20, 8));
    bench.endTime.setTime(QTime(23, 59, 59));
    bench.sent.clear();
    bench.period.endDateChanged(periodMoment(2023, 9, 1));
    // Counted from the start month (1 August 2023), not from the range begin (15 March).
    QCOMPARE(bench.slider.maximumValue(), 31.0);
    // The slot was given midnight; just its date is used, and the time comes from the end time
    // edit.
    QCOMPARE(bench.sent.last().second, periodMoment(2023, 9, 1, 23, 59, 59));
}

QTEST_MAIN(tst_TrendWindowPeriod)
#include "tst_trendwindowperiod.moc"

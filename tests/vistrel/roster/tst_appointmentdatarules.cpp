// Copyright (c) Vistrel developers
#include "roster/appointmentdata.h"

#include <QSet>
#include <QTest>

#include <cstdlib>
#include <ctime>
#include <functional>

namespace {

using Build = std::function<void(AppointmentData &)>;

QDate day(int year, int month, int dayOfMonth)
{
    return QDate(year, month, dayOfMonth);
}

/// A series from `start` (times `from` to `to`), shaped by `build`.
AppointmentData series(const QDate &start, const Build &build, QTime from = QTime(8, 0),
                       QTime to = QTime(10, 0))
{
    AppointmentData data;
    // Start and end are set one by one because setTimes would raise an end before the start. A
    // night duty from 22:00 to 06:00 keeps both times on the start date.
    data.setStart(QDateTime(start, from));
    data.setEnd(QDateTime(start, to));
    // Must come after setEnd: a pattern made by until() moves the end's date to the last day of
    // the series, and a later setEnd would put it back on the start date.
    build(data);
    return data;
}

// Returns the setter call to be run later by series(), with the arguments copied into it. The
// setter's answer is lost here, so refused arguments would leave the record without a pattern
// instead of failing.
Build daily(int interval, bool everyWeekday = false)
{
    return [=](AppointmentData &a) { a.setDaily(interval, everyWeekday); };
}

Build weekly(int interval, int days)
{
    return [=](AppointmentData &a) { a.setWeekly(interval, days); };
}

// The weekday arguments of the ordinal form are 0, as setMonthly ignores them for a fixed day.
Build monthlyOnDay(int dayOfMonth, int interval)
{
    return [=](AppointmentData &a) { a.setMonthly(true, dayOfMonth, interval, 0, 0, 0); };
}

Build monthlyOrdinal(int ordinal, int days, int interval)
{
    return [=](AppointmentData &a) { a.setMonthly(false, 0, 0, ordinal, days, interval); };
}

Build yearlyOnDate(int interval, int dayOfMonth, int month)
{
    return [=](AppointmentData &a) { a.setYearly(true, interval, dayOfMonth, month, 0, 0, 0); };
}

Build yearlyOrdinal(int interval, int ordinal, int days, int month)
{
    return [=](AppointmentData &a) { a.setYearly(false, interval, 0, 0, ordinal, days, month); };
}

// Wraps another pattern, so ranges combine with any of the builders above. The count is in
// repetitions of the pattern (days, weeks, months or years), not in dates, and the empty date is
// not used for this range type.
Build withCount(const Build &pattern, int count)
{
    return [=](AppointmentData &a) {
        pattern(a);
        a.setRange(AppointmentData::EndAfterCount, count, {});
    };
}

Build until(const Build &pattern, const QDate &last)
{
    return [=](AppointmentData &a) {
        pattern(a);
        // The date goes into the end moment, whose time of day stays, so afterwards the end's date
        // says when the series stops and its time when an occurrence stops. The count of 0 is
        // ignored.
        a.setRange(AppointmentData::EndByDate, 0, last);
    };
}

// A plain generator of the occurrences, written from the rules alone: it steps through the
// repetitions of the pattern (days, weeks, months or years from the start's own) and scans
// each for its dates. A count range stops after c repetitions, a date range at the date.

/// The dates of weekday `bit` in the month of `first` that have the ordinal.
QList<QDate> ordinalDates(const QDate &first, int days, int ordinal)
{
    // Collects the matches weekday by weekday, so they are not sorted by date; generate() puts
    // them in a set, where that does not matter. The date passed in must be the first of a month,
    // because earlier days would not be counted.
    QList<QDate> found;
    for (int bit = 0; bit < 7; ++bit) {
        if (!(days & (1 << bit)))
            continue;
        QList<QDate> ofWeekday;
        for (QDate date = first; date.month() == first.month(); date = date.addDays(1)) {
            // Bit 0 is Monday, while QDate numbers Monday as 1, hence the + 1.
            if (date.dayOfWeek() == bit + 1)
                ofWeekday.append(date);
        }
        // Has to be tested before the plain ordinals, since not every month has a fifth such
        // weekday. February 2026 has Fridays on 6, 13, 20 and 27, and "last" gives the 27th. A
        // weekday occurs at least four times in a month, so the list is not empty.
        if (ordinal == AppointmentData::Last)
            found.append(ofWeekday.constLast());
        else if (ordinal >= 1 && ordinal <= ofWeekday.size())
            found.append(ofWeekday.at(ordinal - 1));
    }
    return found;
}

// Builds the expected dates forwards, without calling occursOn or seriesEndDate, so that an error
// in those does not repeat itself here. The horizon bounds a series that has no end of its own.
QSet<QDate> generate(const AppointmentData &a, const QDate &horizon)
{
    const QDate start = a.start().date();
    // -1 means that there is no count. The loop below then ends through its break alone.
    const int count = a.rangeType() == AppointmentData::EndAfterCount ? a.occurrences() : -1;
    const QDate last = a.rangeType() == AppointmentData::EndByDate ? a.end().date() : horizon;
    QSet<QDate> dates;
    const auto add = [&](const QDate &date) {
        // Drops dates before the start, after the range and those that do not exist, such as 31
        // February. A dropped date still used up its repetition.
        if (date.isValid() && date >= start && date <= last && date <= horizon)
            dates.insert(date);
    };
    // Weeks are counted from the Monday of the start's week, not from the start itself. For
    // Wednesday 15 January 2025 this is 1 - 3 = -2 days, Monday the 13th.
    const QDate monday = start.addDays(1 - start.dayOfWeek());
    // Months are stepped from the 1st because addMonths shortens a day that the target month
    // lacks. From 31 January it would land on 28 February.
    const QDate firstOfMonth(start.year(), start.month(), 1);
    for (int repetition = 0; count < 0 || repetition < count; ++repetition) {
        QDate opening; // the first day of this repetition, to know when to stop
        switch (a.recurrenceType()) {
        case AppointmentData::Daily:
            // Here one repetition is a whole week and not a day, so a count of 3 means three weeks
            // of up to five dates each.
            if (a.everyWeekday()) {
                opening = monday.addDays(7 * repetition);
                for (int offset = 0; offset < 5; ++offset)
                    add(opening.addDays(offset));
            } else {
                opening = start.addDays(qint64(a.dailyInterval()) * repetition);
                add(opening);
            }
            break;
        case AppointmentData::Weekly:
            opening = monday.addDays(7 * a.weeklyInterval() * repetition);
            for (int offset = 0; offset < 7; ++offset) {
                if (a.weeklyDays() & (1 << offset))
                    add(opening.addDays(offset));
            }
            break;
        case AppointmentData::Monthly:
            // The day tells the two monthly forms apart: setMonthly writes 0 there for the ordinal
            // form.
            if (a.monthlyDay() != 0) {
                opening = firstOfMonth.addMonths(a.monthlyInterval() * repetition);
                // For day 31 in a 30-day month this QDate is invalid and add() drops it. It must
                // not slide to the 30th.
                add(QDate(opening.year(), opening.month(), a.monthlyDay()));
            } else {
                opening = firstOfMonth.addMonths(a.monthlyOrdinalInterval() * repetition);
                for (const QDate &date :
                     ordinalDates(opening, a.monthlyWeekDays(), a.monthlyOrdinal()))
                    add(date);
            }
            break;
        case AppointmentData::Yearly: {
            const int year = start.year() + a.yearlyInterval() * repetition;
            opening = QDate(year, 1, 1);
            if (a.yearlyOnDate())
                add(QDate(year, a.yearlyMonth(), a.yearlyDay()));
            else
                for (const QDate &date : ordinalDates(QDate(year, a.yearlyOrdinalMonth(), 1),
                                                      a.yearlyWeekDays(), a.yearlyOrdinal()))
                    add(date);
            break;
        }
        // Without a pattern the opening date would stay invalid and never pass the horizon, so a
        // series without a count would loop for ever. Returning ends it with no dates.
        default:
            return dates;
        }
        // The opening is the earliest day of its repetition. Once it lies past the limit, neither
        // this repetition nor a later one can add a date.
        if (opening > horizon || opening > last)
            break;
    }
    return dates;
}

} // namespace

// Lets a complete record travel in a data row. The meta-type system needs a public default
// constructor, copy constructor and destructor for this.
Q_DECLARE_METATYPE(AppointmentData)

class tst_AppointmentDataRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void occursOn_data();
    void occursOn();
    void seriesEndDate_data();
    void seriesEndDate();
    void matchesDayByDayGenerator_data();
    void matchesDayByDayGenerator();
    void slotSpans_data();
    void slotSpans();
    void keepsWallClockTimesOverTheChangeDays();
    void singleAppointments();
};

void tst_AppointmentDataRules::initTestCase()
{
    // In this zone the clocks change on 29 March and 25 October 2026, the dates used in the slot
    // and wall-clock tests.
    qputenv("TZ", "Europe/Amsterdam");
    tzset();
}

void tst_AppointmentDataRules::occursOn_data()
{
    QTest::addColumn<AppointmentData>("appointment");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("occurs");

    const AppointmentData everyOtherMonday = series(day(2026, 3, 2), weekly(2, 1));
    QTest::newRow("every 2 weeks: the start") << everyOtherMonday << day(2026, 3, 2) << true;
    QTest::newRow("every 2 weeks: the week between")
        << everyOtherMonday << day(2026, 3, 9) << false;
    QTest::newRow("every 2 weeks: two weeks on") << everyOtherMonday << day(2026, 3, 16) << true;

    // Monday 2 March lies in the start's own week and fits the mask, but it is before the
    // Wednesday start. The first occurrence is therefore the 9th.
    const AppointmentData mondaysFromWednesday = series(day(2026, 3, 4), weekly(1, 1));
    QTest::newRow("no date before the start") << mondaysFromWednesday << day(2026, 3, 2) << false;
    QTest::newRow("first Monday after a Wednesday start")
        << mondaysFromWednesday << day(2026, 3, 9) << true;

    const AppointmentData quarterly = series(day(2026, 1, 5), monthlyOnDay(5, 3));
    QTest::newRow("every 3 months: April") << quarterly << day(2026, 4, 5) << true;
    QTest::newRow("every 3 months: not February") << quarterly << day(2026, 2, 5) << false;
    // The distance is counted in months across the turn of the year: January to January is 12, a
    // multiple of 3.
    QTest::newRow("every 3 months: next January") << quarterly << day(2027, 1, 5) << true;

    const AppointmentData everyOtherYear = series(day(2020, 3, 1), yearlyOnDate(2, 1, 3));
    QTest::newRow("every 2 years: 2022") << everyOtherYear << day(2022, 3, 1) << true;
    QTest::newRow("every 2 years: not 2021") << everyOtherYear << day(2021, 3, 1) << false;

    // "Last" is the last such weekday, the fourth or the fifth.
    const AppointmentData lastFriday = series(day(2026, 1, 1), monthlyOrdinal(5, 16, 1));
    QTest::newRow("last Friday of a four-Friday month") << lastFriday << day(2026, 2, 27) << true;
    QTest::newRow("last Friday of a five-Friday month") << lastFriday << day(2026, 1, 30) << true;
    // January 2026 has Fridays on 2, 9, 16, 23 and 30. "Last" is the 30th, so the fourth one, the
    // 23rd, must not count.
    QTest::newRow("fourth Friday of a five-Friday month")
        << lastFriday << day(2026, 1, 23) << false;

    // A count of 3 from the 1st ends with its third day.
    const AppointmentData threeDays = series(day(2026, 3, 1), withCount(daily(1), 3));
    QTest::newRow("3 repetitions: the 3rd") << threeDays << day(2026, 3, 3) << true;
    QTest::newRow("3 repetitions: not the 4th") << threeDays << day(2026, 3, 4) << false;

    // Day 31 from January: months without a 31st have no occurrence, and the count still ends.
    const AppointmentData day31 = series(day(2026, 1, 31), withCount(monthlyOnDay(31, 1), 4));
    QTest::newRow("day 31: March") << day31 << day(2026, 3, 31) << true;
    QTest::newRow("day 31: not the last of February") << day31 << day(2026, 2, 28) << false;
    QTest::newRow("day 31: not the last of April") << day31 << day(2026, 4, 30) << false;
    QTest::newRow("day 31: after the fourth month") << day31 << day(2026, 5, 31) << false;

    // Eight yearly repetitions cover 2024 to 2031, which brings the leap year 2028 inside the
    // count. In the common years between, 28 February does not stand in.
    const AppointmentData leapDay = series(day(2024, 2, 29), withCount(yearlyOnDate(1, 29, 2), 8));
    QTest::newRow("29 February: a leap year") << leapDay << day(2028, 2, 29) << true;
    QTest::newRow("29 February: a common year") << leapDay << day(2025, 2, 28) << false;

    const AppointmentData byDate = series(day(2026, 3, 2), until(daily(1), day(2026, 3, 5)));
    QTest::newRow("end by date: the date") << byDate << day(2026, 3, 5) << true;
    QTest::newRow("end by date: after it") << byDate << day(2026, 3, 6) << false;

    QTest::newRow("every weekday: a Saturday")
        << series(day(2026, 3, 2), daily(0, true)) << day(2026, 3, 7) << false;
    QTest::newRow("every weekday: a Friday")
        << series(day(2026, 3, 2), daily(0, true)) << day(2026, 3, 6) << true;
}

void tst_AppointmentDataRules::occursOn()
{
    QFETCH(AppointmentData, appointment);
    QFETCH(QDate, date);
    QFETCH(bool, occurs);
    QCOMPARE(appointment.occursOn(date), occurs);
}

// The end is the latest day that the last repetition can reach. It is a limit for the series and
// need not be an occurrence itself.
void tst_AppointmentDataRules::seriesEndDate_data()
{
    QTest::addColumn<AppointmentData>("appointment");
    QTest::addColumn<QDate>("end"); // invalid: no end date

    QTest::newRow("daily every 2 days, 3 times")
        << series(day(2026, 3, 1), withCount(daily(2), 3)) << day(2026, 3, 5);
    // The start's week of 9 to 13 March counts as the first although two of its days are gone. The
    // second week ends on Friday the 20th.
    QTest::newRow("every weekday, 2 weeks from a Wednesday")
        << series(day(2026, 3, 11), withCount(daily(0, true), 2)) << day(2026, 3, 20);
    // The repetitions are the weeks of 2, 16 and 30 March. Friday of the last one falls in the
    // next month, on 3 April.
    QTest::newRow("every 2 weeks on Monday and Friday, 3 times")
        << series(day(2026, 3, 2), withCount(weekly(2, 17), 3)) << day(2026, 4, 3);
    // January to April makes four, and April has no 31st, so the end is cut to the 30th. occursOn
    // still answers false for that day.
    QTest::newRow("day 31 ends on the last day of a shorter month")
        << series(day(2026, 1, 31), withCount(monthlyOnDay(31, 1), 4)) << day(2026, 4, 30);
    QTest::newRow("day 31 from a start month without it")
        << series(day(2026, 2, 10), withCount(monthlyOnDay(31, 1), 1)) << day(2026, 2, 28);
    QTest::newRow("last Friday, count ending in a four-Friday month")
        << series(day(2026, 1, 1), withCount(monthlyOrdinal(5, 16, 1), 2)) << day(2026, 2, 27);
    // The mask 9 = 1 + 8 is Monday and Thursday. In March 2026 their first dates are the 2nd and
    // the 5th, and the end must take the later one.
    QTest::newRow("first Monday or Thursday: the later of the two")
        << series(day(2026, 3, 1), withCount(monthlyOrdinal(1, 9, 1), 1)) << day(2026, 3, 5);
    QTest::newRow("29 February, 2 years")
        << series(day(2024, 2, 29), withCount(yearlyOnDate(1, 29, 2), 2)) << day(2025, 2, 28);
    QTest::newRow("last Monday of May, every 2 years, 2 times")
        << series(day(2026, 1, 1), withCount(yearlyOrdinal(2, 5, 1, 5), 2)) << day(2028, 5, 29);
    QTest::newRow("end by date") << series(day(2026, 3, 1), until(weekly(1, 1), day(2026, 6, 1)))
                                 << day(2026, 6, 1);
    QTest::newRow("no end") << series(day(2026, 3, 1), weekly(1, 1)) << QDate();
    // A count of 0 gives no end date, the same answer as a series without a range, and not the
    // start date.
    QTest::newRow("count of 0") << series(day(2026, 3, 1), withCount(weekly(1, 1), 0)) << QDate();
    // The last repetition would be 999 steps of 1000 years after 2026. Such a result has to be
    // reported as no end date.
    QTest::newRow("beyond year 9999")
        << series(day(2026, 3, 1), withCount(yearlyOnDate(1000, 1, 3), 1000)) << QDate();
    // Both numbers are the largest 32-bit int. Their product in days does not fit even into 64
    // bits, so the size has to be checked before multiplying, or a wrapped value could pass as a
    // date.
    QTest::newRow("a huge count of weeks")
        << series(day(2026, 3, 1), withCount(weekly(2147483647, 1), 2147483647)) << QDate();
}

void tst_AppointmentDataRules::seriesEndDate()
{
    QFETCH(AppointmentData, appointment);
    QFETCH(QDate, end);
    QDate found;
    // The returned bool tells whether there is an end. The date in the out parameter is compared
    // just when one is expected.
    QCOMPARE(appointment.seriesEndDate(found), end.isValid());
    if (end.isValid())
        QCOMPARE(found, end);
}

// These rows start on awkward days on purpose: in the middle of a week or month, on a weekend, or
// in a month that lacks the day. There the first repetition is partly or wholly lost.
void tst_AppointmentDataRules::matchesDayByDayGenerator_data()
{
    QTest::addColumn<AppointmentData>("appointment");

    const QDate saturday = day(2025, 3, 8);
    const QDate wednesday = day(2025, 1, 15);
    QTest::newRow("every day") << series(wednesday, daily(1));
    QTest::newRow("every 3 days, 10 times") << series(wednesday, withCount(daily(3), 10));
    QTest::newRow("every 4 days to a date") << series(wednesday, until(daily(4), day(2026, 7, 1)));
    // The first of the three weeks is 3 to 7 March, already over on Saturday the 8th. Two weeks of
    // dates remain, 10 to 14 and 17 to 21 March.
    QTest::newRow("every weekday from a Saturday, 3 weeks")
        << series(saturday, withCount(daily(0, true), 3));
    QTest::newRow("Monday, Wednesday and Friday") << series(wednesday, weekly(1, 21));
    // The mask 66 = 2 + 64 is Tuesday and Sunday. From Thursday 16 January the Tuesday of that
    // week is past, but Sunday the 19th still belongs to the first repetition.
    QTest::newRow("every 2 weeks Tuesday and Sunday, 5 times")
        << series(day(2025, 1, 16), withCount(weekly(2, 66), 5));
    QTest::newRow("every 3 weeks on Saturday to a date")
        << series(wednesday, until(weekly(3, 32), day(2027, 2, 1)));
    QTest::newRow("Sundays from a Monday, 2 weeks")
        << series(day(2025, 1, 13), withCount(weekly(1, 64), 2));
    QTest::newRow("day 31, 12 months")
        << series(day(2024, 1, 31), withCount(monthlyOnDay(31, 1), 12));
    QTest::newRow("day 29 from February") << series(day(2023, 2, 1), monthlyOnDay(29, 1));
    QTest::newRow("day 15 every 2 months to a date")
        << series(day(2025, 2, 20), until(monthlyOnDay(15, 2), day(2027, 12, 31)));
    // April, May and June are the three repetitions, so 31 May is the single date.
    QTest::newRow("day 31 from April, 3 months")
        << series(day(2024, 4, 10), withCount(monthlyOnDay(31, 1), 3));
    QTest::newRow("last Friday") << series(wednesday, monthlyOrdinal(5, 16, 1));
    QTest::newRow("second Tuesday every 3 months, 6 times")
        << series(wednesday, withCount(monthlyOrdinal(2, 2, 3), 6));
    // In January 2025 the first Thursday, the 2nd, lies before the start, while the first Monday,
    // the 6th, does not. One repetition can thus lose part of its dates.
    QTest::newRow("first Monday and Thursday, 4 times")
        << series(day(2025, 1, 3), withCount(monthlyOrdinal(1, 9, 1), 4));
    QTest::newRow("last Sunday from mid-month, 5 times")
        << series(day(2025, 3, 20), withCount(monthlyOrdinal(5, 64, 1), 5));
    QTest::newRow("fourth Wednesday every 2 months to a date")
        << series(day(2025, 5, 1), until(monthlyOrdinal(4, 4, 2), day(2028, 1, 1)));
    QTest::newRow("29 February, 6 years")
        << series(day(2024, 2, 29), withCount(yearlyOnDate(1, 29, 2), 6));
    QTest::newRow("31 July every 2 years") << series(wednesday, yearlyOnDate(2, 31, 7));
    QTest::newRow("last Monday of May, 3 years")
        << series(wednesday, withCount(yearlyOrdinal(1, 5, 1, 5), 3));
    QTest::newRow("fourth Thursday of November to a date")
        << series(wednesday, until(yearlyOrdinal(1, 4, 8, 11), day(2027, 11, 30)));
    // The duty runs into Saturday morning, but for a series occursOn answers for the day an
    // occurrence begins, so just the Fridays are expected.
    QTest::newRow("a night duty every Friday")
        << series(wednesday, weekly(1, 16), QTime(22, 0), QTime(6, 0));
}

void tst_AppointmentDataRules::matchesDayByDayGenerator()
{
    QFETCH(AppointmentData, appointment);
    const QDate start = appointment.start().date();
    const QDate horizon = start.addYears(4);
    const QSet<QDate> expected = generate(appointment, horizon);
    // Guards the comparison: with no expected dates, an occursOn that answers false throughout
    // would pass unnoticed.
    QVERIFY(!expected.isEmpty());
    // Begins ten days early to catch occurrences reported before the start, and asks about each
    // day so that surplus dates show as well as absent ones.
    for (QDate date = start.addDays(-10); date <= horizon; date = date.addDays(1)) {
        if (appointment.occursOn(date) != expected.contains(date))
            QFAIL(qPrintable(QStringLiteral("%1: occursOn says %2")
                                 .arg(date.toString(Qt::ISODate))
                                 .arg(appointment.occursOn(date))));
    }
}

// A slot is a quarter of an hour, so a day has 96, and the second number of a span is the boundary
// where it stops. 22:00 is 22 * 4 = 88 and 06:00 is 24.
void tst_AppointmentDataRules::slotSpans_data()
{
    QTest::addColumn<AppointmentData>("appointment");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QVector<int>>("spans"); // first, last, first, last ...

    // Saturday 24 October 2026 22:00 to the Sunday 06:00 after it: the night clocks go back.
    const AppointmentData nightDuty =
        series(day(2026, 10, 3), weekly(1, 32), QTime(22, 0), QTime(6, 0));
    QTest::newRow("night duty: its evening")
        << nightDuty << day(2026, 10, 24) << QVector<int>{88, 96};
    // Measured in elapsed time this night lasts nine hours, because one hour comes twice. The
    // slots follow the clock face, so the morning still stops at 06:00, slot 24.
    QTest::newRow("night duty: the morning after the change night")
        << nightDuty << day(2026, 10, 25) << QVector<int>{0, 24};
    QTest::newRow("night duty: the day after") << nightDuty << day(2026, 10, 26) << QVector<int>{};
    QTest::newRow("night duty: the day before") << nightDuty << day(2026, 10, 23) << QVector<int>{};

    // A date in the middle of the series holds two blocks: the tail of the night before and the
    // beginning of its own night, in order of time.
    const AppointmentData everyNight = series(day(2026, 3, 2), daily(1), QTime(22, 0), QTime(6, 0));
    QTest::newRow("every night: morning and evening")
        << everyNight << day(2026, 3, 5) << QVector<int>{0, 24, 88, 96};
    QTest::newRow("every night: the first day has no morning")
        << everyNight << day(2026, 3, 2) << QVector<int>{88, 96};

    // The two nights begin on 2 and 3 March, so 4 March has no occurrence of its own. The day
    // before must be looked at too, even past the end of the count.
    const AppointmentData lastNight =
        series(day(2026, 3, 2), withCount(daily(1), 2), QTime(22, 0), QTime(6, 0));
    QTest::newRow("the last night runs into the next morning")
        << lastNight << day(2026, 3, 4) << QVector<int>{0, 24};

    // Start and end on the same date: every occurrence has its own block.
    const AppointmentData dayDuty = series(day(2026, 3, 2), daily(1), QTime(8, 0), QTime(10, 0));
    QTest::newRow("day duty, a later occurrence")
        << dayDuty << day(2026, 3, 20) << QVector<int>{32, 40};
    QTest::newRow("day duty, before the start") << dayDuty << day(2026, 3, 1) << QVector<int>{};

    // The 08:00 and 10:00 that series() sets by default play no part once the all-day flag is on;
    // the span is the full day.
    const AppointmentData allDay = series(day(2026, 3, 2), [](AppointmentData &a) {
        a.setWeekly(1, 1);
        a.setAllDay(true);
    });
    QTest::newRow("all-day series") << allDay << day(2026, 3, 9) << QVector<int>{0, 96};

    // Equal times on one date mean 24 hours for a series, not a length of zero. Monday's duty from
    // 07:00 thus reaches 07:00 on Tuesday, which is slot 28.
    const AppointmentData roundTheClock =
        series(day(2026, 3, 2), weekly(1, 1), QTime(7, 0), QTime(7, 0));
    QTest::newRow("equal times run a whole day: the morning after")
        << roundTheClock << day(2026, 3, 3) << QVector<int>{0, 28};
}

void tst_AppointmentDataRules::slotSpans()
{
    QFETCH(AppointmentData, appointment);
    QFETCH(QDate, date);
    QFETCH(QVector<int>, spans);
    const SlotSpans found = appointment.slotSpans(date);
    QVector<int> flat;
    for (const SlotSpan &span : found)
        flat << span.first << span.last;
    QCOMPARE(flat, spans);
    QCOMPARE(appointment.coversDate(date), !spans.isEmpty());
    // With two blocks, firstSlot and lastSlot describe the later one. For 0, 24, 88, 96 they
    // answer 88 and 96, the duty that begins that day, not the morning's tail. Without a block
    // both answer -1.
    QCOMPARE(appointment.firstSlot(date), spans.isEmpty() ? -1 : spans.at(spans.size() - 2));
    QCOMPARE(appointment.lastSlot(date), spans.isEmpty() ? -1 : spans.constLast());
}

void tst_AppointmentDataRules::keepsWallClockTimesOverTheChangeDays()
{
    // 29 March 2026 has no 02:30; 25 October 2026 has it twice. A series keeps its times.
    const AppointmentData earlyShift =
        series(day(2026, 3, 27), daily(1), QTime(2, 30), QTime(3, 30));
    // On both change days 02:30 must stay slot 10 and 03:30 slot 14. Working with elapsed time
    // since midnight would shift them by an hour, or four slots.
    for (const QDate &date : {day(2026, 3, 29), day(2026, 10, 25)}) {
        QVERIFY(earlyShift.occursOn(date));
        QCOMPARE(earlyShift.firstSlot(date), 10);
        QCOMPARE(earlyShift.lastSlot(date), 14);
    }

    // A series that starts in the missing hour keeps its start through its text.
    AppointmentData springStart =
        series(day(2026, 3, 29), weekly(1, 64), QTime(2, 30), QTime(4, 0));
    AppointmentData read;
    QVERIFY(read.fromText(springStart.toText()));
    QCOMPARE(read.start().date(), day(2026, 3, 29));
    QCOMPARE(read.start().time(), QTime(2, 30));
    QVERIFY(read.occursOn(day(2026, 3, 29)));
    // A week later 02:30 exists again. Had the start been moved to 03:30 on the way through the
    // text, this would be slot 14.
    QCOMPARE(read.firstSlot(day(2026, 4, 5)), 10);
}

void tst_AppointmentDataRules::singleAppointments()
{
    AppointmentData night;
    night.setTimes(QDateTime(day(2026, 3, 1), QTime(22, 0)),
                   QDateTime(day(2026, 3, 2), QTime(6, 0)));
    QVERIFY(night.occursOn(day(2026, 3, 1)));
    // A single appointment occurs on each day it touches, so the morning after counts too. That
    // differs from a series, where just the day of the beginning does.
    QVERIFY(night.occursOn(day(2026, 3, 2)));
    QVERIFY(!night.occursOn(day(2026, 3, 3)));
    QCOMPARE(night.firstSlot(day(2026, 3, 1)), 88);
    QCOMPARE(night.lastSlot(day(2026, 3, 1)), 96);
    QCOMPARE(night.firstSlot(day(2026, 3, 2)), 0);
    QCOMPARE(night.lastSlot(day(2026, 3, 2)), 24);
    QCOMPARE(night.firstSlot(day(2026, 2, 28)), -1);

    AppointmentData threeDays;
    threeDays.setTimes(QDateTime(day(2026, 3, 1), QTime(9, 0)),
                       QDateTime(day(2026, 3, 3), QTime(17, 0)));
    // A day strictly between start and end is filled from 0 to 96, whatever the two times are.
    QCOMPARE(threeDays.slotSpans(day(2026, 3, 2)).at(0).first, 0);
    QCOMPARE(threeDays.slotSpans(day(2026, 3, 2)).at(0).last, 96);

    // With a start but no end, the start's date alone is covered. A record without a start covers
    // no date at all.
    AppointmentData withoutEnd;
    withoutEnd.setStart(QDateTime(day(2026, 3, 1), QTime(9, 0)));
    QVERIFY(withoutEnd.occursOn(day(2026, 3, 1)));
    QVERIFY(!withoutEnd.occursOn(day(2026, 3, 2)));
    QVERIFY(!AppointmentData().occursOn(day(2026, 3, 1)));
}

QTEST_GUILESS_MAIN(tst_AppointmentDataRules)
#include "tst_appointmentdatarules.moc"

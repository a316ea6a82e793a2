// Copyright (c) Vistrel developers
// Measures the duty roster's date rules as the calendar uses them: for 200 people with one
// series each, over every day of a year, whether an occurrence begins on the day and which
// quarter-hours it covers. The baseline makes the same passes and only reads each date's year,
// month, day and weekday and tests a weekday bit: what any per-day test pays at least.
#include "roster/appointmentdata.h"

#include "besttime.h"
#include "verdict.h"

#include <QCoreApplication>
#include <QTextStream>

#include <vector>

namespace {

constexpr int personCount = 200;
// 2026 has 365 days, so a pass over 200 people tests 73,000 pairs of person and day.
constexpr int year = 2026;
constexpr int rounds = 15;
constexpr double allowedRatio = 5.0;

/// One series per person, from a mix of every pattern, range and a share of night duties.
AppointmentData seriesOf(int person)
{
    AppointmentData series;
    // Starts are staggered by 0 to 59 days, from 1 January to 1 March.
    const QDate start = QDate(year, 1, 1).addDays(person % 60);
    // Every fourth person has a night duty. Its start and its end are both given on the start
    // date, so the end of 06:00 lies before the start of 22:00.
    const bool night = person % 4 == 3;
    // Day duties last eight and a half hours whatever the person: person 10 gets 09:00 here and
    // 17:30 as the end.
    series.setStart(QDateTime(start, night ? QTime(22, 0) : QTime(7 + person % 8, 0)));
    series.setEnd(QDateTime(start, night ? QTime(6, 0) : QTime(15 + person % 8, 30)));
    // The remainder by 9 picks the pattern and also fixes the remainder by 3 that picks the range
    // below. Cases 0, 3 and 6 thus go with no end, 1, 4 and 7 with a count, and 2, 5 and 8 with an
    // end date.
    switch (person % 9) {
    case 0:
        series.setDaily(1 + person % 3, false);
        break;
    case 1:
        series.setDaily(0, true);
        break;
    case 2:
        series.setWeekly(1, AppointmentData::MondayBit);
        break;
    case 3:
        series.setWeekly(2, AppointmentData::TuesdayBit | AppointmentData::FridayBit);
        break;
    case 4:
        series.setWeekly(1, AppointmentData::WednesdayBit | AppointmentData::SaturdayBit |
                                AppointmentData::SundayBit);
        break;
    case 5:
        series.setMonthly(true, person % 2 ? 31 : 1 + person % 28, 1 + person % 2, 0, 0, 0);
        break;
    case 6:
        // The shift sets exactly one of the seven weekday bits.
        series.setMonthly(false, 0, 0, 1 + person % 5, 1 << (person % 7), 1);
        break;
    case 7:
        series.setMonthly(false, 0, 0, AppointmentData::Last, AppointmentData::FridayBit, 1);
        break;
    default:
        if (person % 2)
            series.setYearly(true, 1, 1 + person % 28, 1 + person % 12, 0, 0, 0);
        else
            series.setYearly(false, 1, 0, 0, 1 + person % 5, 1 << (person % 7), 1 + person % 12);
        break;
    }
    switch (person % 3) {
    case 0:
        series.setRange(AppointmentData::NoEnd, 0, {});
        break;
    case 1:
        // Counts run from 5 to 24.
        series.setRange(AppointmentData::EndAfterCount, 5 + person % 20, {});
        break;
    default:
        // People here leave remainder 2 by 3, so person % 6 is 2 or 5 and the end date is 15
        // August or 15 November.
        series.setRange(AppointmentData::EndByDate, 0, QDate(year, 6 + person % 6, 15));
        break;
    }
    return series;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    std::vector<AppointmentData> people;
    std::vector<int> weekdayMasks;
    for (int person = 0; person < personCount; ++person) {
        people.push_back(seriesOf(person));
        // One bit from 0 to 6 for each person, in the numbering that the baseline tests: Qt counts
        // Monday as 1, so Monday is bit 0.
        weekdayMasks.push_back(1 << (person % 7));
    }
    std::vector<QDate> days;
    for (QDate date(year, 1, 1); date.year() == year; date = date.addDays(1))
        days.push_back(date);

    // Both passes add to this and its last digit is printed, so that the compiler can't drop the
    // measured work as unused.
    qint64 sink = 0;
    qint64 occurrences = 0;
    // The order of the two passes fixes the indices read below: times[0] is the date rules,
    // times[1] the baseline.
    const std::vector<double> times = bestTimesInTurnMs(
        rounds, {[&] {
                     // Cleared each round, so the printed number is that of one pass and not the
                     // sum over the rounds.
                     occurrences = 0;
                     for (const AppointmentData &series : people) {
                         for (const QDate &date : days) {
                             occurrences += series.occursOn(date) ? 1 : 0;
                             for (const SlotSpan &span : series.slotSpans(date))
                                 sink += span.last - span.first;
                         }
                     }
                 },
                 [&] {
                     for (std::size_t person = 0; person < people.size(); ++person) {
                         const int mask = weekdayMasks[person];
                         for (const QDate &date : days) {
                             sink += date.year() + date.month() + date.day();
                             sink += (mask & (1 << (date.dayOfWeek() - 1))) ? 1 : 0;
                         }
                     }
                 }});
    const double rules = times[0];
    const double baseline = times[1];

    // Milliseconds times 1e6 are nanoseconds; over 73,000 pairs, a pass of 7.3 ms comes to 100 ns
    // a pair.
    const double pairs = double(people.size()) * double(days.size());
    const double ratio = rules / baseline;
    out << personCount << " people x " << days.size() << " days, " << occurrences
        << " occurrences\n"
        << "occursOn + slotSpans " << QString::number(rules, 'f', 2) << " ms ("
        << QString::number(rules * 1e6 / pairs, 'f', 1) << " ns a pair), baseline "
        << QString::number(baseline, 'f', 2) << " ms ("
        << QString::number(baseline * 1e6 / pairs, 'f', 1) << " ns a pair), ratio "
        << QString::number(ratio, 'f', 2) << " (allowed " << allowedRatio << ") "
        << (ratio <= allowedRatio ? "ok" : "OVER") << "  [" << sink % 10 << "]\n";
    out.flush();
    return verdict(QStringLiteral("occursOn + slotSpans / baseline"), ratio, "<=", allowedRatio);
}

// Copyright (c) Vistrel developers
// What a plot area asks for when its period changes, worked out without a plot area.
#include "trend/trendrequestplanner.h"
#include "testtext.h"

#include <QTest>

namespace {

using trendrequests::Curve;
using trendrequests::Input;
using trendrequests::Plan;

// The period the rows start from, 5 March 10:00 to 6 March 10:00 in local time. The end is
// computed from the begin, so it has to be defined after it. The texts expected below are worked
// out from these hours.
const QDateTime begin(QDate(2024, 3, 5), QTime(10, 0));
const QDateTime end = begin.addDays(1);

Curve curve(const char *reference, bool digital = false)
{
    Curve held;
    held.trendRef = s(reference);
    held.digital = digital;
    return held;
}

// A curve that already has samples from first to last. The flag is what makes the two stamps
// count; curve() leaves it at its default for a curve with nothing to offer.
Curve holding(const char *reference, const QDateTime &first, const QDateTime &last)
{
    Curve held = curve(reference);
    held.holdsRange = true;
    held.first = first;
    held.last = last;
    return held;
}

// The defaults describe a plot whose span of 86400 seconds and width of 600 pixels are the same as
// last time, so no reload is due. A row changes one of them, or moves the period afterwards, to
// test one cause at a time.
Input input(const QVector<Curve> &curves, qint64 lastSpan = 86400, int lastWidth = 600)
{
    Input in;
    in.periodBegin = begin;
    in.periodEnd = end;
    in.width = 600;
    in.lastSpan = lastSpan;
    in.lastWidth = lastWidth;
    in.reducedValues = true;
    in.curves = curves;
    return in;
}

// "curve: begin .. end, GroupBy" per request.
QStringList asked(const Plan &plan)
{
    // One line per request, in the order planned. The order is part of the check, because the
    // lists are compared element by element.
    QStringList lines;
    for (const trendrequests::Request &request : plan.requests) {
        // The GroupBy entry is read by its position in the filter list, and value() gives an empty
        // text if the list is shorter. The three texts go into one arg() call, so a percent sign
        // in one of them is not taken for a place marker.
        lines.append(QStringLiteral("%1: %2 .. %3, %4")
                         .arg(request.curve)
                         .arg(request.begin.toString(s("dd HH:mm")),
                              request.end.toString(s("dd HH:mm")), request.filter.value(3)));
    }
    return lines;
}

} // namespace

// Lets Input be a column type of a test table. The macro has to stand outside every namespace and
// before the first use of the type in addColumn or QFETCH.
Q_DECLARE_METATYPE(trendrequests::Input)

class tst_TrendRequestPlanner : public QObject
{
    Q_OBJECT
private slots:
    // These tests call the planning functions with plain values and compare the plan that comes
    // back. No curve is loaded and nothing is sent, so a range or a reload can be checked without
    // waiting for an answer.
    void asksWhatTheCurvesLack_data();
    void asksWhatTheCurvesLack();
    void writesTheFilterList();
    void viewportIsWidenedByHalfASpanOfAtMost31Days_data();
    void viewportIsWidenedByHalfASpanOfAtMost31Days();
    void aLongRangeIsOneRequestPerCurve_data();
    void aLongRangeIsOneRequestPerCurve();
};

void tst_TrendRequestPlanner::asksWhatTheCurvesLack_data()
{
    QTest::addColumn<Input>("in");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<bool>("reload");

    // Half the span, twelve hours, is added before the period, so the request starts on 4 March at
    // 22:00 and ends at the period's end. The analog curve asks for 1200, twice the width of 600;
    // the digital curve asks for 0.
    QTest::newRow("a day, 600 pixels, nothing held")
        << input({curve("A"), curve("P", true)})
        << QStringList{s("0: 04 22:00 .. 06 10:00, GroupBy|1200"),
                       s("1: 04 22:00 .. 06 10:00, GroupBy|0")}
        << false;
    // With reduced values off an analog curve gets 0 as well, over the same range.
    Input off = input({curve("A")});
    off.reducedValues = false;
    QTest::newRow("reduced values off")
        << off << QStringList{s("0: 04 22:00 .. 06 10:00, GroupBy|0")} << false;

    // Shifted by an hour, holding half a span before the old period up to its end.
    Input pan = input({holding("A", begin.addSecs(-43200), end)});
    pan.periodBegin = begin.addSecs(3600);
    pan.periodEnd = end.addSecs(3600);
    QTest::newRow("a pan asks only the uncovered side")
        << pan << QStringList{s("0: 06 10:00 .. 06 23:00, GroupBy|1200")} << false;
    // Two hours back, the wanted range is 4 March 20:00 to 6 March 20:00 and only the day in the
    // middle is held. The second request lies wholly after the visible period, which ends at
    // 08:00: the half span is wanted on that side too.
    Input back = input({holding("A", begin, end)});
    back.periodBegin = begin.addSecs(-7200);
    back.periodEnd = end.addSecs(-7200);
    QTest::newRow("a pan back asks both sides it lacks")
        << back
        << QStringList{s("0: 04 20:00 .. 05 10:00, GroupBy|1200"),
                       s("0: 06 10:00 .. 06 20:00, GroupBy|1200")}
        << false;
    // The half span on each side reaches from 4 March 22:00 to 6 March 22:00, well inside the
    // three days held.
    QTest::newRow("a pan within what is held asks nothing")
        << input({holding("A", begin.addDays(-1), end.addDays(1))}) << QStringList() << false;

    // On a reload the held range no longer counts, although it covers everything. The request is
    // the same as for a curve that holds nothing.
    QTest::newRow("a resize by one pixel reloads")
        << input({holding("A", begin.addDays(-1), end.addDays(1))}, 86400, 601)
        << QStringList{s("0: 04 22:00 .. 06 10:00, GroupBy|1200")} << true;
    // The last span was two hours and the new one is a day. A pan keeps the span, and that is how
    // the two are told apart.
    QTest::newRow("a zoom reloads")
        << input({holding("A", begin.addDays(-1), end.addDays(1))}, 7200)
        << QStringList{s("0: 04 22:00 .. 06 10:00, GroupBy|1200")} << true;
    // A last width of 0 never equals the real width, so setting it is enough to force a reload.
    QTest::newRow("switching reduced values reloads (the width was forgotten)")
        << input({holding("A", begin, end)}, 86400, 0)
        << QStringList{s("0: 04 22:00 .. 06 10:00, GroupBy|1200")} << true;
}

void tst_TrendRequestPlanner::asksWhatTheCurvesLack()
{
    QFETCH(Input, in);
    QFETCH(QStringList, requests);
    QFETCH(bool, reload);
    const Plan plan = trendrequests::plan(in);
    QCOMPARE(asked(plan), requests);
    QCOMPARE(plan.reload, reload);
    // The plan reports the length of the visible period in seconds, without the widening on either
    // side.
    QCOMPARE(plan.span, in.periodBegin.secsTo(in.periodEnd));
}

void tst_TrendRequestPlanner::writesTheFilterList()
{
    const Plan plan = trendrequests::plan(input({curve("L12")}));
    // The order of the entries is fixed: asked() relies on GroupBy being the fourth. The reference
    // appears twice, in the first entry and in the last.
    QCOMPARE(plan.requests.value(0).filter,
             (QStringList{s("TrendRef|L12"), s("BeginDate|20240304220000"),
                          s("EndDate|20240306100000"), s("GroupBy|1200"), s("TrendNr|L12")}));
}

// Half the span is added on each side. A span of 31 days and 23 hours is still halved in full, to
// 15 days and 23:30 hours, while 40 days gives half of 31 days, 15 days and 12 hours. An empty or
// inverted period is not widened.
void tst_TrendRequestPlanner::viewportIsWidenedByHalfASpanOfAtMost31Days_data()
{
    QTest::addColumn<qint64>("span");
    QTest::addColumn<qint64>("widening");
    QTest::newRow("a day") << qint64(86400) << qint64(43200);
    QTest::newRow("20 days") << qint64(20 * 86400) << qint64(10 * 86400);
    QTest::newRow("31 days and 23 hours")
        << qint64(31 * 86400 + 23 * 3600) << qint64(15 * 86400 + 23 * 3600 + 1800);
    QTest::newRow("40 days") << qint64(40 * 86400) << qint64(15 * 86400 + 12 * 3600);
    QTest::newRow("empty") << qint64(0) << qint64(0);
    QTest::newRow("inverted") << qint64(-3600) << qint64(0);
}

void tst_TrendRequestPlanner::viewportIsWidenedByHalfASpanOfAtMost31Days()
{
    QFETCH(qint64, span);
    QFETCH(qint64, widening);
    QDateTime start;
    QDateTime stop;
    const QDateTime until = begin.addSecs(span);
    trendrequests::viewport(begin, until, start, stop);
    // Both sides are measured in elapsed seconds, so a clock change inside the longer spans does
    // not affect the comparison.
    QCOMPARE(start.secsTo(begin), widening);
    QCOMPARE(until.secsTo(stop), widening);
    // The ranges asked use the whole half span: 20 days on each side of 40 days.
    if (span == 40 * 86400) {
        Input in = input({curve("A")});
        in.periodEnd = until;
        // Only the viewport is limited. A request cut off in the same way would begin 15.5 days
        // before the period instead of 20.
        QCOMPARE(trendrequests::plan(in).requests.value(0).begin, begin.addDays(-20));
    }
}

void tst_TrendRequestPlanner::aLongRangeIsOneRequestPerCurve_data()
{
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("until");
    QTest::addColumn<QStringList>("analog");
    QTest::addColumn<QStringList>("digital");
    // UTC keeps every day at 24 hours, so half of a long range falls on the same hour in any local
    // time zone.
    const auto utc = [](int year, int month, int day) {
        return QDateTime(QDate(year, month, day), QTime(10, 0), Qt::UTC);
    };
    QTest::newRow("40 days, with 20 before")
        << utc(2024, 6, 1) << utc(2024, 7, 11)
        << QStringList{s("TrendRef|A"), s("BeginDate|20240512100000"), s("EndDate|20240711100000"),
                       s("GroupBy|1200"), s("TrendNr|A")}
        << QStringList{s("TrendRef|P"), s("BeginDate|20240512100000"), s("EndDate|20240711100000"),
                       s("GroupBy|0"), s("TrendNr|P")};
    // 1 June 2023 to 1 June 2024 is 366 days because of 29 February. Half of that is 183 days,
    // which leads back to 30 November 2022. The reduction stays at 1200 however many days it has
    // to cover.
    QTest::newRow("a leap year, with half of it before")
        << utc(2023, 6, 1) << utc(2024, 6, 1)
        << QStringList{s("TrendRef|A"), s("BeginDate|20221130100000"), s("EndDate|20240601100000"),
                       s("GroupBy|1200"), s("TrendNr|A")}
        << QStringList{s("TrendRef|P"), s("BeginDate|20221130100000"), s("EndDate|20240601100000"),
                       s("GroupBy|0"), s("TrendNr|P")};
}

/// However long the range, each curve is asked for it once, with the whole reduction: what the
/// server receives, and the reduced curve it sends back, do not depend on the progress bar.
void tst_TrendRequestPlanner::aLongRangeIsOneRequestPerCurve()
{
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, until);
    QFETCH(QStringList, analog);
    QFETCH(QStringList, digital);
    Input in = input({curve("A"), curve("P", true)});
    in.periodBegin = from;
    in.periodEnd = until;
    // A last span of 0 differs from any period used here. The curves hold nothing either, so the
    // whole range has to be asked.
    in.lastSpan = 0;
    const Plan plan = trendrequests::plan(in);
    // A failed comparison leaves the test at once, so the at() calls below are reached only when
    // both requests exist.
    QCOMPARE(plan.requests.size(), 2);
    QCOMPARE(plan.requests.at(0).curve, 0);
    QCOMPARE(plan.requests.at(0).filter, analog);
    // A request names its curve by the index in the input list, not by the reference.
    QCOMPARE(plan.requests.at(1).curve, 1);
    QCOMPARE(plan.requests.at(1).filter, digital);
}

QTEST_GUILESS_MAIN(tst_TrendRequestPlanner)
#include "tst_trendrequestplanner.moc"

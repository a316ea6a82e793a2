// Copyright (c) Vistrel developers
// What a plot area asks for when its period changes, worked out without a plot area.
#include "trend/trendrequestplanner.h"
#include "testtext.h"

#include <QTest>

namespace {

using trendrequests::Curve;
using trendrequests::Input;
using trendrequests::Plan;

const QDateTime begin(QDate(2024, 3, 5), QTime(10, 0));
const QDateTime end = begin.addDays(1);

Curve curve(const char *reference, bool digital = false)
{
    Curve held;
    held.trendRef = s(reference);
    held.digital = digital;
    return held;
}

Curve holding(const char *reference, const QDateTime &first, const QDateTime &last)
{
    Curve held = curve(reference);
    held.holdsRange = true;
    held.first = first;
    held.last = last;
    return held;
}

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
    QStringList lines;
    for (const trendrequests::Request &request : plan.requests) {
        lines.append(QStringLiteral("%1: %2 .. %3, %4")
                         .arg(request.curve)
                         .arg(request.begin.toString(s("dd HH:mm")),
                              request.end.toString(s("dd HH:mm")), request.filter.value(3)));
    }
    return lines;
}

} // namespace

Q_DECLARE_METATYPE(trendrequests::Input)

class tst_TrendRequestPlanner : public QObject
{
    Q_OBJECT
private slots:
    void asksWhatTheCurvesLack_data();
    void asksWhatTheCurvesLack();
    void writesTheFilterList();
    void viewportIsWidenedByHalfASpanOfAtMost31Days_data();
    void viewportIsWidenedByHalfASpanOfAtMost31Days();
    void aLongRangeGoesInPiecesThatShareTheReduction_data();
    void aLongRangeGoesInPiecesThatShareTheReduction();
};

void tst_TrendRequestPlanner::asksWhatTheCurvesLack_data()
{
    QTest::addColumn<Input>("in");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<bool>("reload");

    QTest::newRow("a day, 600 pixels, nothing held")
        << input({curve("A"), curve("P", true)})
        << QStringList{s("0: 04 22:00 .. 06 10:00, GroupBy|1200"),
                       s("1: 04 22:00 .. 06 10:00, GroupBy|0")}
        << false;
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
    Input back = input({holding("A", begin, end)});
    back.periodBegin = begin.addSecs(-7200);
    back.periodEnd = end.addSecs(-7200);
    QTest::newRow("a pan back asks both sides it lacks")
        << back
        << QStringList{s("0: 04 20:00 .. 05 10:00, GroupBy|1200"),
                       s("0: 06 10:00 .. 06 20:00, GroupBy|1200")}
        << false;
    QTest::newRow("a pan within what is held asks nothing")
        << input({holding("A", begin.addDays(-1), end.addDays(1))}) << QStringList() << false;

    QTest::newRow("a resize by one pixel reloads")
        << input({holding("A", begin.addDays(-1), end.addDays(1))}, 86400, 601)
        << QStringList{s("0: 04 22:00 .. 06 10:00, GroupBy|1200")} << true;
    QTest::newRow("a zoom reloads")
        << input({holding("A", begin.addDays(-1), end.addDays(1))}, 7200)
        << QStringList{s("0: 04 22:00 .. 06 10:00, GroupBy|1200")} << true;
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
    QCOMPARE(plan.span, in.periodBegin.secsTo(in.periodEnd));
}

void tst_TrendRequestPlanner::writesTheFilterList()
{
    const Plan plan = trendrequests::plan(input({curve("L12")}));
    QCOMPARE(plan.requests.value(0).filter,
             (QStringList{s("TrendRef|L12"), s("BeginDate|20240304220000"),
                          s("EndDate|20240306100000"), s("GroupBy|1200"), s("TrendNr|L12")}));
}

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
    QCOMPARE(start.secsTo(begin), widening);
    QCOMPARE(until.secsTo(stop), widening);
    // The ranges asked use the whole half span: 20 days on each side of 40 days.
    if (span == 40 * 86400) {
        Input in = input({curve("A")});
        in.periodEnd = until;
        QCOMPARE(trendrequests::plan(in).requests.value(0).begin, begin.addDays(-20));
    }
}

void tst_TrendRequestPlanner::aLongRangeGoesInPiecesThatShareTheReduction_data()
{
    QTest::addColumn<qint64>("days");
    QTest::addColumn<QString>("groupBy");
    QTest::addColumn<QStringList>("pieces"); // "days, GroupBy" each
    QTest::newRow("a day") << qint64(1) << s("1200") << QStringList{s("1, 1200")};
    QTest::newRow("31 days, one piece") << qint64(31) << s("1200") << QStringList{s("31, 1200")};
    QTest::newRow("40 days, the rest last")
        << qint64(40) << s("1200") << QStringList{s("31, 930"), s("9, 270")};
    QTest::newRow("62 days") << qint64(62) << s("1200") << QStringList{s("31, 600"), s("31, 600")};
    QTest::newRow("unreduced stays unreduced")
        << qint64(62) << s("0") << QStringList{s("31, 0"), s("31, 0")};
    QTest::newRow("at least two groups a piece")
        << qint64(93) << s("2") << QStringList{s("31, 2"), s("31, 2"), s("31, 2")};
    QTest::newRow("empty") << qint64(0) << s("1200") << QStringList{s("0, 1200")};
}

void tst_TrendRequestPlanner::aLongRangeGoesInPiecesThatShareTheReduction()
{
    QFETCH(qint64, days);
    QFETCH(QString, groupBy);
    QFETCH(QStringList, pieces);
    // Summer: no clock change within the ranges, so that a day is 86400 s.
    const QDateTime start(QDate(2024, 6, 1), QTime(10, 0));
    const QDateTime until = start.addDays(days);
    QStringList found;
    QDateTime next = start;
    for (const trendrequests::Piece &piece : trendrequests::pieces(start, until, groupBy)) {
        QCOMPARE(piece.begin, next); // one after the other, nothing left out
        next = piece.end;
        found << QStringLiteral("%1, %2").arg(piece.begin.daysTo(piece.end)).arg(piece.groupBy);
    }
    QCOMPARE(next, until);
    QCOMPARE(found, pieces);

    // The plan asks a long range in the same pieces, each with its own filter list.
    Input in = input({curve("A")});
    in.periodBegin = start.addDays(days);
    in.periodEnd = start.addDays(2 * days);
    in.lastSpan = 0;
    const Plan plan = trendrequests::plan(in);
    const QVector<trendrequests::Piece> expected = trendrequests::pieces(
        in.periodBegin.addSecs(-in.periodBegin.secsTo(in.periodEnd) / 2), in.periodEnd, s("1200"));
    QCOMPARE(plan.requests.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(plan.requests.at(i).filter,
                 trendrequests::filter(s("A"), expected.at(i).begin, expected.at(i).end,
                                       expected.at(i).groupBy));
}

QTEST_GUILESS_MAIN(tst_TrendRequestPlanner)
#include "tst_trendrequestplanner.moc"

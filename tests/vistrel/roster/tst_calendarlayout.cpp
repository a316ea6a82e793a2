// Copyright (c) Vistrel developers
#include "roster/calendar.h"
#include "roster/calendargeometry.h"
#include "roster/calendartablemodel.h"

#include <QSignalSpy>
#include <QTest>

using calendargeometry::DisplayMode;

// Checks the arithmetic that lays out the calendar and the table model that lists the groups. The
// geometry tests are driven by data rows: shownRange() turns requested dates into the dates and
// weeks to show, columnWidths() shares a width among the day columns, and headerHeight() and
// weekHeights() share a viewport's height. The model tests tick check boxes and follow the change
// into the Calendar objects the list points to.
class tst_CalendarLayout : public QObject
{
    Q_OBJECT

private slots:
    void shownRange_data();
    void shownRange();
    void columnWidths_data();
    void columnWidths();
    void rowHeights_data();
    void rowHeights();
    void groupListShowsAndToggles();
    void groupListRefusesOtherEdits();
};

void tst_CalendarLayout::shownRange_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<bool>("rangeOnly");
    QTest::addColumn<QDate>("requestedEnd");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<int>("weeks");

    // 2026-12-16 is a Wednesday.
    const QDate wed(2026, 12, 16);
    // The end falls back to the start, and the range then widens to that week, Monday the 14th to
    // Sunday the 20th.
    QTest::newRow("end before start: the start's week") << wed << wed.addDays(-3) << false << wed
                                                         << QDate(2026, 12, 14)
                                                         << QDate(2026, 12, 20) << 1;
    // 1 December is a Tuesday and the 31st a Thursday, so whole weeks run from Monday 30 November
    // to Sunday 3 January: 35 days, 5 weeks.
    QTest::newRow("a month in whole weeks")
        << QDate(2026, 12, 1) << QDate(2026, 12, 31) << false << QDate(2026, 12, 31)
        << QDate(2026, 11, 30) << QDate(2027, 1, 3) << 5;
    // The request is cut to 70 days, ending on Tuesday 23 February. Widening comes after the cut,
    // so 77 days in 11 weeks are shown, more than the 70 of the limit.
    QTest::newRow("100 days give 70") << wed << wed.addDays(99) << false << wed.addDays(69)
                                      << QDate(2026, 12, 14) << QDate(2027, 2, 28) << 11;
    // Without whole weeks the limit is 14 days and nothing is widened. The 14 days still count as
    // one week, as they share one row.
    QTest::newRow("range only: 20 days give 14")
        << wed << wed.addDays(19) << true << wed.addDays(13) << wed << wed.addDays(13) << 1;
    QTest::newRow("range only: a work week")
        << QDate(2026, 12, 14) << QDate(2026, 12, 18) << true << QDate(2026, 12, 18)
        << QDate(2026, 12, 14) << QDate(2026, 12, 18) << 1;
    QTest::newRow("range only: end before start") << wed << wed.addDays(-1) << true << wed << wed
                                                  << wed << 1;
}

void tst_CalendarLayout::shownRange()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(bool, rangeOnly);
    const auto range = calendargeometry::shownRange(
        start, end, rangeOnly ? DisplayMode::RangeOnly : DisplayMode::WholeWeeks);
    QCOMPARE(range.requestedStart, start);
    QTEST(range.requestedEnd, "requestedEnd");
    QTEST(range.firstDate, "first");
    QTEST(range.lastDate, "last");
    QTEST(range.weekCount, "weeks");
}

void tst_CalendarLayout::columnWidths_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("expandedDay");
    QTest::addColumn<QVector<int>>("widths"); // columns 0..20, trailing zeros left out

    // 703 / 7 is 100 with 3 over; the first shown column takes the 3, so the widths add up to the
    // area exactly.
    QTest::newRow("703 over a week: Monday takes the rest")
        << 703 << 0 << 7 << 0 << QVector<int>{103, 100, 100, 100, 100, 100, 100};
    // The expanded day counts from 1, and 0 means none: 3 is column 2.
    QTest::newRow("expanded Wednesday takes it all")
        << 703 << 0 << 7 << 3 << QVector<int>{0, 0, 703};
    // The first column is an index from 0. Columns before it keep width 0, and 500 is shared by
    // the five that follow.
    QTest::newRow("range-only work week from Wednesday")
        << 500 << 2 << 5 << 0 << QVector<int>{0, 0, 100, 100, 100, 100, 100};
    QTest::newRow("range-only single Sunday") << 300 << 6 << 1 << 0
                                              << QVector<int>{0, 0, 0, 0, 0, 0, 300};
    // Columns 6 to 19 get 140 / 14 = 10 each; the last one, column 20, stays empty.
    QTest::newRow("14 days from Sunday fill up to column 19")
        << 140 << 6 << 14 << 0
        << QVector<int>{0, 0, 0, 0, 0, 0, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
    // The expanded day counts from the first shown column: 6 + 16 - 1 = 21, one past column 20. No
    // column gets a width, not even the ones in range.
    QTest::newRow("expanded day past the last column is dropped")
        << 140 << 6 << 14 << 16 << QVector<int>{};
}

void tst_CalendarLayout::columnWidths()
{
    QFETCH(int, area);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(int, expandedDay);
    QFETCH(QVector<int>, widths);
    // Adds the zeros the data rows leave out, so that the comparison covers every column.
    widths.resize(calendargeometry::columnCount);
    const auto got = calendargeometry::columnWidths(area, first, count, expandedDay);
    QCOMPARE(QVector<int>(got.begin(), got.end()), widths);
}

void tst_CalendarLayout::rowHeights_data()
{
    QTest::addColumn<int>("viewport");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("expandedRow");
    QTest::addColumn<int>("header");
    QTest::addColumn<QVector<int>>("heights");

    // 43 + 5 * 80 = 443: the rows are equal and the header takes the pixels that do not divide.
    QTest::newRow("5 rows at 443") << 443 << 5 << -1 << 43 << QVector<int>{80, 80, 80, 80, 80};
    // The expanded row counts from 0, unlike the expanded day, and -1 means none. Row 1 takes the
    // height of all five, 5 * 80 = 400.
    QTest::newRow("second of 5 expanded") << 443 << 5 << 1 << 43 << QVector<int>{0, 400, 0, 0, 0};
    QTest::newRow("one row") << 300 << 1 << 0 << 40 << QVector<int>{260};
    // Without rows there is nothing to divide by; the header is 0 as well.
    QTest::newRow("no rows") << 300 << 0 << -1 << 0 << QVector<int>{};
}

void tst_CalendarLayout::rowHeights()
{
    QFETCH(int, viewport);
    QFETCH(int, rows);
    QFETCH(int, expandedRow);
    QFETCH(int, header);
    // The header is checked first, because the row heights are worked out from what it leaves.
    QCOMPARE(calendargeometry::headerHeight(viewport, rows), header);
    QTEST(calendargeometry::weekHeights(viewport, header, rows, expandedRow, 0), "heights");
}

void tst_CalendarLayout::groupListShowsAndToggles()
{
    Calendar standBy(3);
    standBy.setName(QStringLiteral("Stand-by"));
    standBy.setShown(true);
    Calendar night(7);
    night.setName(QStringLiteral("Night"));
    QList<Calendar *> calendars{&standBy, &night};

    CalendarTableModel model;
    // Watches from before the list is set, so the one reset counted is that of setCalendars().
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setCalendars(&calendars);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 2);

    // Column 0 has only the check box and column 1 only the name; each gives an invalid value for
    // the other's role.
    const QModelIndex check = model.index(1, 0);
    const QModelIndex name = model.index(1, 1);
    QCOMPARE(model.index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(check.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(!check.data(Qt::DisplayRole).isValid());
    QCOMPARE(name.data().toString(), QStringLiteral("Night"));
    QVERIFY(!name.data(Qt::CheckStateRole).isValid());
    QCOMPARE(name.data(Qt::TextAlignmentRole).toInt(), 129);
    QVERIFY(check.flags().testFlag(Qt::ItemIsUserCheckable));
    QVERIFY(!name.flags().testFlag(Qt::ItemIsUserCheckable));
    QVERIFY(!model.headerData(0, Qt::Horizontal).isValid());
    QVERIFY(!model.data(QModelIndex(), Qt::TextAlignmentRole).isValid());

    // The value given does not matter: the box flips.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The box is unchecked and is given Unchecked, yet the group becomes shown.
    QVERIFY(model.setData(check, Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(night.isShown());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex(), check);
    QVERIFY(model.setData(check, Qt::Checked, Qt::CheckStateRole));
    QVERIFY(!night.isShown());
}

void tst_CalendarLayout::groupListRefusesOtherEdits()
{
    Calendar group(1);
    QList<Calendar *> calendars{&group};
    CalendarTableModel model;
    model.setCalendars(&calendars);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Three edits that must fail: the name column, a role other than the check state, and an
    // invalid index. None may flip the group or announce a change.
    QVERIFY(!model.setData(model.index(0, 1), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(!model.setData(model.index(0, 0), Qt::Checked, Qt::EditRole));
    QVERIFY(!model.setData(QModelIndex(), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(!group.isShown());
    QCOMPARE(changed.count(), 0);
}

QTEST_MAIN(tst_CalendarLayout)
#include "tst_calendarlayout.moc"

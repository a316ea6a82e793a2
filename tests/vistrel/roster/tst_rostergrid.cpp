// Copyright (c) Vistrel developers
#include "roster/rostergrid.h"

#include "testtext.h"

#include <QTest>

using rostergrid::Scale;
// Lets Scale travel through the QVariant storage behind addColumn and QFETCH. It has to stand
// before the first test function that uses Scale as a column type.
Q_DECLARE_METATYPE(rostergrid::Scale)

class tst_RosterGrid : public QObject
{
    Q_OBJECT

private slots:
    void columnsAndHeaders_data();
    void columnsAndHeaders();
    void yearWeeksSkipTheNeighbourYears_data();
    void yearWeeksSkipTheNeighbourYears();
    void weekReadsEachDayFromItsMonth();
    void dayAndMonthRanges();
    void headerClicks_data();
    void headerClicks();
    void groupColours();
};

void tst_RosterGrid::columnsAndHeaders_data()
{
    QTest::addColumn<Scale>("scale");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("beforeBlank");
    // A day has 48 half hours plus one blank closing column, so 49. The last label, 23:30, then
    // sits at index 47, which is columns - 2.
    QTest::newRow("day") << Scale::Day << QDate(2011, 3, 1) << 49 << s("00:00") << s("23:30");
    // 1 March 2011 is a Tuesday, yet the headers start at Monday: the week scale shows the whole
    // week around the date. The trailing spaces are part of the label.
    QTest::newRow("week") << Scale::Week << QDate(2011, 3, 1) << 8 << s("Monday    ")
                          << s("Sunday    ");
    // 31 days plus the blank column give 32. The day number follows the weekday after two spaces
    // for 1 and for 31 alike.
    QTest::newRow("month March 2011") << Scale::Month << QDate(2011, 3, 9) << 32 << s("Tu  1")
                                      << s("Th  31");
    QTest::newRow("month February 2012") << Scale::Month << QDate(2012, 2, 1) << 30 << s("We  1")
                                         << s("We  29");
    // 1 to 3 January 2010 belong to ISO week 53 of 2009, so the year keeps 52 weeks of its own,
    // and 53 columns with the blank one.
    QTest::newRow("year 2010") << Scale::Year << QDate(2010, 5, 1) << 53 << s("1") << s("52");
    QTest::newRow("year 2011") << Scale::Year << QDate(2011, 1, 1) << 53 << s("1") << s("52");
    // 31 December 2012 is a Monday in week 1 of 2013. Taking the week number of the year's last
    // day as the week count would give 1 here instead of 52.
    QTest::newRow("year 2012, 31 December in week 1") << Scale::Year << QDate(2012, 1, 1) << 53
                                                      << s("1") << s("52");
    // 2015 starts on a Thursday, which gives it 53 ISO weeks: 53 + 1 = 54 columns.
    QTest::newRow("year 2015") << Scale::Year << QDate(2015, 1, 1) << 54 << s("1") << s("53");
    QTest::newRow("year 2020") << Scale::Year << QDate(2020, 1, 1) << 54 << s("1") << s("53");
}

void tst_RosterGrid::columnsAndHeaders()
{
    QFETCH(Scale, scale);
    QFETCH(QDate, date);
    QFETCH(int, columns);
    QFETCH(QString, first);
    QFETCH(QString, beforeBlank);
    const QStringList headers = rostergrid::columnHeaders(scale, date);
    QCOMPARE(rostergrid::columnCount(scale, date), columns);
    QCOMPARE(headers.size(), columns);
    QCOMPARE(headers.first(), first);
    QCOMPARE(headers.at(columns - 2), beforeBlank);
    QCOMPARE(headers.last(), s(" "));
}

void tst_RosterGrid::yearWeeksSkipTheNeighbourYears_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("firstShown");
    QTest::addColumn<QDate>("lastShown");
    QTest::addColumn<int>("lastColumn");
    // Monday 4 January is the first day shown, at column 0. Friday 31 December falls in week 52,
    // hence column 51.
    QTest::newRow("2010: 1-3 January in week 53 of 2009")
        << 2010 << QDate(2010, 1, 4) << QDate(2010, 12, 31) << 51;
    // Both ends are cut: Sunday 1 January 2012 is still in week 52 of 2011, and Monday 31 December
    // already counts for 2013.
    QTest::newRow("2012: 31 December in week 1 of 2013")
        << 2012 << QDate(2012, 1, 2) << QDate(2012, 12, 30) << 51;
    QTest::newRow("2015: 53 weeks") << 2015 << QDate(2015, 1, 1) << QDate(2015, 12, 31) << 52;
}

void tst_RosterGrid::yearWeeksSkipTheNeighbourYears()
{
    QFETCH(int, year);
    QFETCH(QDate, firstShown);
    QFETCH(QDate, lastShown);
    QFETCH(int, lastColumn);
    // 1 June is an arbitrary day inside the year; only its year decides which days come back.
    const QVector<rostergrid::GridDay> days = rostergrid::gridDays(Scale::Year, QDate(year, 6, 1));
    // Equal to the inclusive day span, so no day between the two ends is missing or doubled.
    QCOMPARE(days.size(), firstShown.daysTo(lastShown) + 1);
    const rostergrid::GridDay &first = days.first();
    QCOMPARE(first.month, firstShown.toString(s("yyyyMM")));
    // Slots count half hours from the start of the month, 48 a day: 4 January starts at 3 * 48 =
    // 144.
    QCOMPARE(first.firstSlot, (firstShown.day() - 1) * 48);
    QCOMPARE(first.column, 0);
    QCOMPARE(days.last().firstSlot, (lastShown.day() - 1) * 48);
    QCOMPARE(days.last().column, lastColumn);
}

void tst_RosterGrid::weekReadsEachDayFromItsMonth()
{
    // Wednesday 2 February 2011 shows the week of Monday 31 January.
    const QVector<rostergrid::GridDay> days = rostergrid::gridDays(Scale::Week, QDate(2011, 2, 2));
    QCOMPARE(rostergrid::weekMonday(QDate(2011, 2, 2)), QDate(2011, 1, 31));
    QCOMPARE(days.size(), 7);
    QCOMPARE(days.at(0).month, s("201101"));
    // 31 January starts after 30 full days, at slot 1440 of its own month; the next day starts
    // again at 0 in February.
    QCOMPARE(days.at(0).firstSlot, 30 * 48);
    QCOMPARE(days.at(1).month, s("201102"));
    QCOMPARE(days.at(1).firstSlot, 0);
    QCOMPARE(days.at(6).column, 6);
    QCOMPARE(days.at(6).firstSlot, 5 * 48);
    // Across the year's end the next January's text is read.
    QCOMPARE(rostergrid::gridDays(Scale::Week, QDate(2014, 12, 31)).last().month, s("201501"));
}

void tst_RosterGrid::dayAndMonthRanges()
{
    const QVector<rostergrid::GridDay> day = rostergrid::gridDays(Scale::Day, QDate(2011, 7, 3));
    QCOMPARE(day.size(), 1);
    // 3 July follows two full days: 2 * 48 = 96.
    QCOMPARE(day.first().firstSlot, 96);
    QVERIFY(day.first().perHalfHour);
    const QVector<rostergrid::GridDay> month = rostergrid::gridDays(Scale::Month, QDate(2012, 2, 9));
    QCOMPARE(month.size(), 29);
    // In the month scale the column is the day number less one, so 29 February is column 28 and
    // starts at slot 1344.
    QCOMPARE(month.last().firstSlot, 28 * 48);
    QCOMPARE(month.last().column, 28);
    QVERIFY(!month.last().perHalfHour);
}

void tst_RosterGrid::headerClicks_data()
{
    QTest::addColumn<Scale>("scale");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("section");
    QTest::addColumn<QDate>("target");
    QTest::addColumn<Scale>("targetScale");
    // Week 1 of 2015 begins on Monday 29 December 2014, so the target date lies in the year before
    // the one shown.
    QTest::newRow("year 2015, week 1") << Scale::Year << QDate(2015, 1, 1) << 0
                                       << QDate(2014, 12, 29) << Scale::Week;
    QTest::newRow("year 2011, week 1") << Scale::Year << QDate(2011, 1, 1) << 0
                                       << QDate(2011, 1, 3) << Scale::Week;
    // Section 52 is the blank column, one past week 52. It still counts on from the first Monday:
    // 3 January 2011 + 52 * 7 days = 2 January 2012.
    QTest::newRow("year 2011, blank column") << Scale::Year << QDate(2011, 1, 1) << 52
                                             << QDate(2012, 1, 2) << Scale::Week;
    QTest::newRow("week, Thursday") << Scale::Week << QDate(2011, 1, 31) << 3
                                    << QDate(2011, 2, 3) << Scale::Day;
    // The blank column leads to the Monday after the week shown: 31 January + 7 days.
    QTest::newRow("week, blank column") << Scale::Week << QDate(2011, 1, 31) << 7
                                        << QDate(2011, 2, 7) << Scale::Day;
    QTest::newRow("month, day 5") << Scale::Month << QDate(2011, 3, 20) << 4 << QDate(2011, 3, 5)
                                  << Scale::Day;
    // April has 30 days, so section 30 would be day 31. No such date exists and the target date
    // stays null, while the scale still becomes Day.
    QTest::newRow("month, blank column") << Scale::Month << QDate(2011, 4, 20) << 30 << QDate()
                                         << Scale::Day;
    QTest::newRow("day only rebuilds") << Scale::Day << QDate(2011, 4, 20) << 3 << QDate()
                                       << Scale::Day;
}

void tst_RosterGrid::headerClicks()
{
    QFETCH(Scale, scale);
    QFETCH(QDate, date);
    QFETCH(int, section);
    QFETCH(QDate, target);
    QFETCH(Scale, targetScale);
    const rostergrid::HeaderTarget result = rostergrid::headerClick(scale, date, section);
    QCOMPARE(result.date, target);
    QCOMPARE(result.scale, targetScale);
}

void tst_RosterGrid::groupColours()
{
    QCOMPARE(rostergrid::groupColour(1), QColor(255, 0, 0));
    // 24 is the last of the numbers tried here with a colour of its own; 25 and 99 share one
    // colour.
    QCOMPARE(rostergrid::groupColour(24), QColor(125, 55, 125));
    QCOMPARE(rostergrid::groupColour(25), QColor(125, 155, 125));
    QCOMPARE(rostergrid::groupColour(99), QColor(125, 155, 125));
}

QTEST_GUILESS_MAIN(tst_RosterGrid)
#include "tst_rostergrid.moc"

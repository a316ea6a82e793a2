// Copyright (c) Vistrel developers
#include "reports/standardreport.h"
#include "testtext.h"

#include <QLocale>
#include <QStandardItemModel>
#include <QTest>

namespace {

/// "label;v1;...;vN" records r1.. with values "r<record>t<tag>".
QString standardSample(int tags, int records)
{
    // One tag and one record give "20170227|20170305|T1;Tag 1|R1;r1t1". A value names its own
    // record and tag, so a cell in the wrong place shows where it came from.
    QStringList tagList;
    for (int tag = 1; tag <= tags; ++tag)
        tagList << QStringLiteral("T%1").arg(tag) << QStringLiteral("Tag %1").arg(tag);
    QStringList parts{s("20170227"), s("20170305"), tagList.join(QLatin1Char(';'))};
    for (int record = 1; record <= records; ++record) {
        QStringList cells{QStringLiteral("R%1").arg(record)};
        for (int tag = 1; tag <= tags; ++tag)
            cells << QStringLiteral("r%1t%2").arg(record).arg(tag);
        parts << cells.join(QLatin1Char(';'));
    }
    return parts.join(QLatin1Char('|'));
}

QString cellText(const QStandardItemModel &model, int row, int column)
{
    const QStandardItem *item = model.item(row, column);
    return item ? item->text() : s("<none>");
}

} // namespace

// Tests parsing, layout and titles directly on a model, with no window or server: read() takes the
// answer text and fill() writes it into the model in one of two layouts.
class tst_StandardReport : public QObject
{
    Q_OBJECT
private slots:
    void laysOutTagsDownInBlocksOfFiveRecords();
    void laysOutTagsAcrossInBlocksOfSixTags();
    void titlesThePeriod();
    void showsNothingForAnEmptyTagList();
};

void tst_StandardReport::laysOutTagsDownInBlocksOfFiveRecords()
{
    QStandardItemModel model;
    StandardReport::read(standardSample(4, 28)).fill(model, StandardReport::Layout::Vertical);
    QCOMPARE(model.columnCount(), 8);
    // Six blocks of a heading and 4 tag rows, an empty row between them.
    QCOMPARE(model.rowCount(), 6 * 5 + 5);
    // 28 records need six blocks, and the shortage is shared by the last two: 5, 5, 5, 5, 4 and 4,
    // not five full blocks and a rest of 3.
    const QList<QStringList> firstRecords = {
        {s("R1"), s("R2"), s("R3"), s("R4"), s("R5")},     {s("R6"), s("R7"), s("R8"), s("R9"), s("R10")},
        {s("R11"), s("R12"), s("R13"), s("R14"), s("R15")}, {s("R16"), s("R17"), s("R18"), s("R19"), s("R20")},
        {s("R21"), s("R22"), s("R23"), s("R24")},           {s("R25"), s("R26"), s("R27"), s("R28")}};
    for (int block = 0; block < firstRecords.size(); ++block) {
        // A block takes five rows plus the empty one after it, so headings are in rows 0, 6, 12
        // and so on.
        const int row = block * 6;
        QCOMPARE(cellText(model, row, 0), s("Station"));
        QCOMPARE(cellText(model, row, 1), s("Description"));
        QCOMPARE(cellText(model, row + 4, 0), s("T4"));
        QCOMPARE(cellText(model, row + 4, 1), s("Tag 4"));
        QStringList labels;
        for (int column = 2; column < 8; ++column) {
            if (model.item(row, column))
                labels << model.item(row, column)->text();
        }
        QCOMPARE(labels, firstRecords.at(block));
        if (block > 0)
            QCOMPARE(cellText(model, row - 1, 0), s("<none>"));
    }
    // Columns 0 and 1 hold the tag name and description, so record 3 is in column 4; below the
    // heading, tag 3 is in row 3.
    QCOMPARE(cellText(model, 3, 4), s("r3t3"));
    QCOMPARE(model.item(0, 2)->background().color(), StandardReport::highlightColor());
    QVERIFY(model.item(0, 2)->textAlignment() & Qt::AlignRight);
    QCOMPARE(model.item(1, 2)->background().style(), Qt::NoBrush);
    // Column 7 is part of the model's width but stays without items in all rows.
    for (int row = 0; row < model.rowCount(); ++row)
        QVERIFY(!model.item(row, 7));
}

void tst_StandardReport::laysOutTagsAcrossInBlocksOfSixTags()
{
    QStandardItemModel model;
    StandardReport::read(standardSample(8, 3)).fill(model, StandardReport::Layout::Horizontal);
    QCOMPARE(model.columnCount(), 7);
    // Two blocks of two heading rows and three records, with one empty row between them: 5 + 1 +
    // 5. Tags fill a block before the next begins, so 8 tags split into 6 and 2.
    QCOMPARE(model.rowCount(), 11);
    QCOMPARE(cellText(model, 0, 0), s("Station"));
    QCOMPARE(cellText(model, 1, 0), s("Description"));
    QCOMPARE(cellText(model, 0, 6), s("T6"));
    QCOMPARE(cellText(model, 1, 6), s("Tag 6"));
    QCOMPARE(cellText(model, 2, 0), s("R1"));
    QCOMPARE(cellText(model, 4, 6), s("r3t6"));
    QCOMPARE(cellText(model, 5, 0), s("<none>"));
    // The second block: tags 7 and 8, each record's label repeated.
    QCOMPARE(cellText(model, 6, 0), s("Station"));
    QCOMPARE(cellText(model, 6, 1), s("T7"));
    QCOMPARE(cellText(model, 7, 2), s("Tag 8"));
    QCOMPARE(cellText(model, 8, 0), s("R1"));
    QCOMPARE(cellText(model, 10, 0), s("R3"));
    QCOMPARE(cellText(model, 10, 2), s("r3t8"));
    QCOMPARE(model.item(10, 0)->background().color(), StandardReport::highlightColor());
}

void tst_StandardReport::titlesThePeriod()
{
    const StandardReport report = StandardReport::read(standardSample(1, 1));
    // Day and month names depend on the machine's language, so the expected titles are built with
    // the same default locale.
    const QLocale locale;
    QCOMPARE(report.periodTitle(StandardReport::Week),
             s("Weekreport: week 9 from %1 to %2")
                 .arg(locale.toString(QDate(2017, 2, 27), s("dddd dd MMM yyyy")),
                      locale.toString(QDate(2017, 3, 5), s("dddd dd MMM yyyy"))));
    // The month is taken from the first day: February, although the period ends in March.
    QCOMPARE(report.periodTitle(StandardReport::Month),
             s("Monthreport: %1 2017").arg(locale.monthName(2)));
    QCOMPARE(report.periodTitle(StandardReport::Year), s("Yearreport: 2017"));
    QCOMPARE(report.periodTitle(StandardReport::Day),
             s("Dayreport: %1").arg(locale.toString(QDate(2017, 2, 27), s("dddd dd MMMM yyyy"))));
    // Text that is no date gives an invalid QDate, whose year is 0; the title is still formed.
    QCOMPARE(StandardReport::read(s("x|y|")).periodTitle(StandardReport::Year), s("Yearreport: 0"));
}

void tst_StandardReport::showsNothingForAnEmptyTagList()
{
    QStandardItemModel model;
    // The third part, the tag list, is empty while one record follows.
    const StandardReport report = StandardReport::read(s("20170227|20170227||R1;1"));
    report.fill(model, StandardReport::Layout::Horizontal);
    // Across, blocks are formed from the tags, so no tags means no rows. Down, they are formed
    // from the records, so a heading with the label R1 still appears.
    QCOMPARE(model.rowCount(), 0);
    report.fill(model, StandardReport::Layout::Vertical);
    QCOMPARE(cellText(model, 0, 2), s("R1"));
}

QTEST_MAIN(tst_StandardReport)
#include "tst_standardreport.moc"

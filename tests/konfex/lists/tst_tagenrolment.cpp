// Copyright (c) Vistrel developers
// What an enrolment of the tag table reports and sends, compared with the server's tags.
#include "lists/tagenrolment.h"

#include "testtext.h"

#include <QTest>

namespace {

// An item left empty becomes the number and a description left empty becomes "Tag" with the
// number, so enrolTag(5) has the item key 5.LEVEL. The subitem is the same for all, so two tags
// clash on their key once their items match.
TagRecord enrolTag(int number, const QString &item = {}, const QString &description = {})
{
    TagRecord tag;
    tag.setRecordNr(QString::number(number));
    tag.setItem(item.isEmpty() ? QString::number(number) : item);
    tag.setSubItem(s("LEVEL"));
    tag.setDescription(description.isEmpty() ? s("Tag %1").arg(number) : description);
    return tag;
}

/// Rows 1 to count: the server's tags at their numbers, blank rows elsewhere.
QVector<tagenrolment::Row> tableOf(const QList<TagRecord> &tags, int count)
{
    QVector<tagenrolment::Row> rows(count);
    // Index i holds row i + 1. Record number 0 marks a row without a tag.
    for (int i = 0; i < count; ++i) {
        rows[i].number = i + 1;
        rows[i].record.setRecordNr(s("0"));
    }
    // Each tag lands at its own number, tag 12 at index 11, so numbers must lie between 1 and
    // count.
    for (const TagRecord &tag : tags)
        rows[tag.recordNumber() - 1].record = tag;
    return rows;
}

} // namespace

class tst_TagEnrolment : public QObject
{
    Q_OBJECT
private slots:
    void reportsTheDifferences_data();
    void reportsTheDifferences();
    void listsTwentyLinesAndSendsEveryRow();
};

using RowChange = std::function<void(QVector<tagenrolment::Row> &)>;
Q_DECLARE_METATYPE(RowChange)

void tst_TagEnrolment::reportsTheDifferences_data()
{
    QTest::addColumn<RowChange>("change");
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("duplicates");

    QTest::newRow("equal table") << RowChange([](auto &) {}) << QString() << false;
    QTest::newRow("one cell changed") << RowChange([](auto &rows) {
        rows[11].record.setUnit(s("m"));
    }) << s("Change: 12 Tag 12\n") << false;
    QTest::newRow("record number emptied")
        << RowChange([](auto &rows) { rows[4].record.setRecordNr(QString()); })
        << s("Remove: 5 Tag 5\n") << false;
    QTest::newRow("new tag in its row") << RowChange([](auto &rows) {
        rows[29].record = enrolTag(30);
    }) << s("Add: 30 Tag 30\n") << false;
    // Index 29 is row 30, but its record says 31: the mismatch is reported and the tag still
    // counts as added.
    QTest::newRow("new tag in another row")
        << RowChange([](auto &rows) { rows[29].record = enrolTag(31); })
        << s("Tagreference differs from row: 30 31 Tag 31\nAdd: 31 Tag 31\n") << false;
    // Both texts read as 5, so row 30 repeats the tag of row 5. Item X keeps the item keys apart,
    // which leaves the number as the only duplicate.
    QTest::newRow("5 and 05 name one tag")
        << RowChange([](auto &rows) { rows[29].record = enrolTag(5, s("X")); rows[29].record.setRecordNr(s("05")); })
        << s("Duplicate ReferenceId: 5\nTagreference differs from row: 30 05 Tag 5\nChange: 05 Tag 5\n")
        << true;
    // Row 30 gets key 5.level against 5.LEVEL in row 5. The keys match regardless of case, and the
    // report uses the later row's spelling.
    QTest::newRow("item keys differing in case")
        << RowChange([](auto &rows) { rows[29].record = enrolTag(30, s("5")); rows[29].record.setSubItem(s("level")); })
        << s("Duplicate Item.SubItem: 5.level\nAdd: 30 Tag 30\n") << true;
    // Only the list of cut columns changes, not the record, so no Change line follows.
    QTest::newRow("cut cells are named") << RowChange([](auto &rows) {
        rows[4].cutColumns = QStringList{s("DESCRIPTION")};
    }) << s("Cut to 50 characters: row 5 DESCRIPTION\n") << false;
}

void tst_TagEnrolment::reportsTheDifferences()
{
    QFETCH(RowChange, change);
    QFETCH(QString, report);
    QFETCH(bool, duplicates);
    const QList<TagRecord> server = {enrolTag(1), enrolTag(5), enrolTag(12)};
    QVector<tagenrolment::Row> rows = tableOf(server, 40);
    change(rows);
    const tagenrolment::Result result = tagenrolment::compare(rows, server);
    QCOMPARE(result.report, report);
    QCOMPARE(result.duplicates, duplicates);
    QVERIFY(result.refusedRows.isEmpty());
}

void tst_TagEnrolment::listsTwentyLinesAndSendsEveryRow()
{
    // A server description longer than the table keeps compares after the same cut.
    const QList<TagRecord> server = {enrolTag(1, {}, QString(60, QLatin1Char('d')))};
    QVector<tagenrolment::Row> rows = tableOf({}, 30);
    rows[0].record = server.first();
    rows[0].record.setDescription(QString(50, QLatin1Char('d')));
    QVERIFY(tagenrolment::compare(rows, server).report.isEmpty());

    // Rows 2 to 26 add 25 tags, more than the report lists. It shows Add: 2 up to Add: 21 and then
    // a line of dots, which makes 21 line ends.
    for (int i = 1; i < 26; ++i)
        rows[i].record = enrolTag(i + 1);
    // A quote cannot be carried by a line, so row 28 is refused although its record number is
    // still 0.
    rows[27].record.setDescription(s("a \"quote\""));
    const tagenrolment::Result result = tagenrolment::compare(rows, server);
    QCOMPARE(result.report.count(QLatin1Char('\n')), 21);
    QVERIFY(result.report.endsWith(s("Add: 21 Tag 21\n...\n")));
    QCOMPARE(result.refusedRows.size(), 1);
    QVERIFY(result.refusedRows.first().startsWith(s("Error in row: 28 0 a \"quote\": ")));
    // Blank rows are sent as well: 30 rows less the refused one give 29 lines.
    QCOMPARE(result.csvText.count(s("\r\n")), 29);
}

QTEST_GUILESS_MAIN(tst_TagEnrolment)
#include "tst_tagenrolment.moc"

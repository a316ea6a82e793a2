// Copyright (c) Vistrel developers
#include "lists/tableclipboard.h"
#include "scriptedprompter.h"

#include <QApplication>
#include <QClipboard>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using konfex::TableClipboard;

namespace {
// The expected texts below are written out for five rows of four columns, with rows 3 and 4 as the
// last two, so another size means new expectations throughout.
constexpr int tableRows = 5;
constexpr int tableColumns = 4;

/// A table whose cell (r, c) holds "rc"; row and column numbers from 0.
void fill(QTableWidget &table)
{
    table.setRowCount(tableRows);
    table.setColumnCount(tableColumns);
    for (int row = 0; row < tableRows; ++row)
        for (int column = 0; column < tableColumns; ++column)
            table.setItem(row, column,
                          new QTableWidgetItem(QStringLiteral("%1%2").arg(row).arg(column)));
}

// Adds a range to the selection, both corners included. Ranges selected earlier stay selected, so
// a test that wants a single new range clears the selection first.
void select(QTableWidget &table, int top, int left, int bottom, int right)
{
    table.setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);
}

/// The table as lines of "|"-joined cells, an absent item as "-".
QStringList cells(const QTableWidget &table)
{
    QStringList lines;
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList line;
        for (int column = 0; column < table.columnCount(); ++column) {
            // A cell without an item gives "-" and an item with empty text gives "", so a
            // comparison tells a cell that was emptied from one that never had an item.
            const QTableWidgetItem *item = table.item(row, column);
            line << (item ? item->text() : QStringLiteral("-"));
        }
        lines << line.join(QLatin1Char('|'));
    }
    return lines;
}

TableClipboard programClipboard(QTableWidget &table, bool skipFirstColumn = false)
{
    return TableClipboard(
        &table, {QStringLiteral("Konfex"), TableClipboard::RefusalBox::Program, skipFirstColumn});
}
} // namespace

// Each test fills a table of its own, selects cells, runs one clipboard operation and compares the
// whole text of the rows involved. The system clipboard is shared by the tests, so each one that
// reads it writes it first.
class tst_TableClipboard : public QObject
{
    Q_OBJECT
private slots:
    void copiesTheFirstRangeAndPastesItBack();
    void pastesBlocks_data();
    void pastesBlocks();
    void refusesBlocksOfAnotherShape();
    void cutEmptiesEverySelectedRange();
    void worksOnAModelView();
};

void tst_TableClipboard::copiesTheFirstRangeAndPastesItBack()
{
    QTableWidget table;
    fill(table);
    // Rows 0 to 1 and columns 1 to 3, six cells: tabs part the cells, a line feed parts the two
    // rows, and nothing follows the last one.
    select(table, 0, 1, 1, 3);
    const TableClipboard clipboard = programClipboard(table);
    clipboard.copy();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("01\t02\t03\n11\t12\t13"));

    table.clearSelection();
    // The target has the same two by three shape as the copied range, moved to row 3, column 0.
    // Column 3 lies outside it and keeps 33 and 43.
    select(table, 3, 0, 4, 2);
    QVERIFY(clipboard.paste());
    QCOMPARE(cells(table).mid(3),
             QStringList({QStringLiteral("01|02|03|33"), QStringLiteral("11|12|13|43")}));

    // Copying without a selection replaces the former block by an empty text instead of leaving it
    // on the clipboard.
    table.clearSelection();
    clipboard.copy();
    QCOMPARE(QApplication::clipboard()->text(), QString());
}

void tst_TableClipboard::pastesBlocks_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<bool>("skipFirstColumn");
    QTest::addColumn<QStringList>("expected"); // rows 3 and 4 afterwards

    // One selected cell at row 3, column 0 takes any block, cut off at the table's edges.
    QTest::newRow("a spreadsheet row keeps the cell below and drops the carriage return")
        << QStringLiteral("x\ty\r\n") << false
        << QStringList({QStringLiteral("x|y|32|33"), QStringLiteral("40|41|42|43")});
    QTest::newRow("carriage returns inside a block")
        << QStringLiteral("a\tb\r\nc\td") << false
        << QStringList({QStringLiteral("a|b|32|33"), QStringLiteral("c|d|42|43")});
    // Row 3 takes "a", row 4 takes "b", and "c" has no row left. The paste still counts as done,
    // for pastesBlocks() expects true.
    QTest::newRow("three lines from the next-to-last row write two")
        << QStringLiteral("a\nb\nc") << false
        << QStringList({QStringLiteral("a|31|32|33"), QStringLiteral("b|41|42|43")});
    QTest::newRow("a wide block is cut at the right edge")
        << QStringLiteral("a\tb\tc\td\te") << false
        << QStringList({QStringLiteral("a|b|c|d"), QStringLiteral("40|41|42|43")});
    // The first line sets the width at two cells, so "e" is dropped although column 2 exists. "f"
    // would fall below the last row.
    QTest::newRow("longer lines lose their extra cells, shorter ones keep the rest")
        << QStringLiteral("a\tb\nc\td\te\nf") << false
        << QStringList({QStringLiteral("a|b|32|33"), QStringLiteral("c|d|42|43")});
    // Skipping drops the first cell of each line without shifting the others: "b" lands in column
    // 1, not in column 0.
    QTest::newRow("the key column is skipped")
        << QStringLiteral("a\tb\nc\td") << true
        << QStringList({QStringLiteral("30|b|32|33"), QStringLiteral("40|d|42|43")});
    // The tab ends the first cell and opens an empty second one, which empties column 1.
    QTest::newRow("texts stay untrimmed")
        << QStringLiteral(" a \t") << false
        << QStringList({QStringLiteral(" a ||32|33"), QStringLiteral("40|41|42|43")});
}

void tst_TableClipboard::pastesBlocks()
{
    QFETCH(QString, block);
    QFETCH(bool, skipFirstColumn);
    QFETCH(QStringList, expected);

    ScriptedPrompter prompter;
    QTableWidget table;
    fill(table);
    select(table, 3, 0, 3, 0);
    QApplication::clipboard()->setText(block);
    QVERIFY(programClipboard(table, skipFirstColumn).paste());
    QCOMPARE(cells(table).mid(3), expected);
    // A row far from the target shows that the paste touched nothing above it.
    QCOMPARE(cells(table).first(), QStringLiteral("00|01|02|03"));
    QVERIFY(prompter.questions().isEmpty());
}

void tst_TableClipboard::refusesBlocksOfAnotherShape()
{
    struct Case
    {
        const char *block;
        // The bottom row and right column of a range that starts at (1, 1), not counts; 0 rows
        // means that nothing is selected.
        int rows;
        int columns;
        TableClipboard::RefusalBox box;
    };
    // Case one offers two lines of two cells to the single row (1, 1) to (1, 2); case two offers
    // one line to the two rows (1, 1) to (2, 2). Neither target is a single cell, which would take
    // any block.
    const Case cases[] = {
        {"a\tb\nc\td", 1, 2, TableClipboard::RefusalBox::Program},
        {"a\tb", 2, 2, TableClipboard::RefusalBox::Standard},
        {"a", 0, 0, TableClipboard::RefusalBox::Program}, // no selection
    };
    for (const Case &c : cases) {
        ScriptedPrompter prompter;
        QTableWidget table;
        fill(table);
        if (c.rows > 0)
            select(table, 1, 1, c.rows, c.columns);
        const QStringList before = cells(table);
        const TableClipboard clipboard(&table, {QStringLiteral("Tag Editor"), c.box, false});
        QVERIFY(!clipboard.pasteBlock(QString::fromLatin1(c.block)));
        QCOMPARE(cells(table), before);
        QCOMPARE(prompter.questions().size(), 1);
        QCOMPARE(prompter.questions().first().title, QStringLiteral("Tag Editor"));
        QCOMPARE(prompter.messages(),
                 QStringList(QStringLiteral("The information cannot be pasted because the copy "
                                            "and paste areas aren't the same size.")));
    }
}

void tst_TableClipboard::cutEmptiesEverySelectedRange()
{
    QTableWidget table;
    fill(table);
    // The missing item must copy as an empty cell, hence the closing tab in "02\t".
    delete table.takeItem(0, 3);
    select(table, 0, 2, 0, 3);
    select(table, 3, 0, 3, 0);
    programClipboard(table).cut();
    // The clipboard gets the first range alone, while both ranges are emptied.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("02\t"));
    QCOMPARE(cells(table).at(0), QStringLiteral("00|01||"));
    QCOMPARE(cells(table).at(3), QStringLiteral("|31|32|33"));
    QCOMPARE(table.rowCount(), tableRows);
}

void tst_TableClipboard::worksOnAModelView()
{
    QStandardItemModel model(3, 3);
    QTableView view;
    view.setModel(&model);
    view.selectionModel()->select(QItemSelection(model.index(1, 1), model.index(2, 2)),
                                  QItemSelectionModel::Select);
    const TableClipboard clipboard(&view, {QStringLiteral("Konfex"), {}, false});
    // The closing line feed does not count as a third line, so the block is two by two and fits
    // the selection.
    QVERIFY(clipboard.pasteBlock(QStringLiteral("a\tb\nc\td\n")));
    QCOMPARE(model.index(2, 2).data().toString(), QStringLiteral("d"));
    QCOMPARE(clipboard.selectedBlock(), QStringLiteral("a\tb\nc\td"));
    clipboard.del();
    QCOMPARE(model.index(1, 1).data().toString(), QString());
}

QTEST_MAIN(tst_TableClipboard)
#include "tst_tableclipboard.moc"

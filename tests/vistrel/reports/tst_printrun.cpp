// Copyright (c) Vistrel developers
#include "reports/printrun.h"

#include <QPrinter>
#include <QTest>

using Pages = QVector<int>;

// Checks how a PrintRun turns a page range, a copy count, collation and page order into the flat
// list of pages to print. Each test gets its rows from the slot of the same name ending in _data,
// which Qt Test runs first; QFETCH then reads the columns by name. One pair builds the run
// directly, the other sets up a QPrinter and goes through fromPrinter(), which also fits the range
// to the document.
class tst_PrintRun : public QObject
{
    Q_OBJECT
private slots:
    void ordersPagesAndCopies_data();
    void ordersPagesAndCopies();
    void readsTheDialogsChoicesWithinTheDocument_data();
    void readsTheDialogsChoicesWithinTheDocument();
};

void tst_PrintRun::ordersPagesAndCopies_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<bool>("lastPageFirst");
    QTest::addColumn<Pages>("pages");
    QTest::newRow("one copy") << 1 << 3 << 1 << false << false << Pages{1, 2, 3};
    QTest::newRow("collated copies") << 1 << 3 << 2 << true << false << Pages{1, 2, 3, 1, 2, 3};
    // Without collation a page is repeated before the next one starts; with it, as above, the
    // whole range is.
    QTest::newRow("uncollated copies") << 1 << 3 << 2 << false << false << Pages{1, 1, 2, 2, 3, 3};
    QTest::newRow("last page first") << 2 << 4 << 1 << false << true << Pages{4, 3, 2};
    QTest::newRow("last first, collated") << 1 << 2 << 2 << true << true << Pages{2, 1, 2, 1};
    QTest::newRow("last first, uncollated") << 1 << 2 << 2 << false << true << Pages{2, 2, 1, 1};
    QTest::newRow("single page") << 5 << 5 << 3 << true << false << Pages{5, 5, 5};
    // A start beyond the end gives no pages; it is not read as a backward range.
    QTest::newRow("empty range") << 3 << 2 << 1 << false << false << Pages{};
}

void tst_PrintRun::ordersPagesAndCopies()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(bool, lastPageFirst);
    QFETCH(Pages, pages);
    const PrintRun run{from, to, copies, collate, lastPageFirst};
    QCOMPARE(run.sequence(), pages);
}

void tst_PrintRun::readsTheDialogsChoicesWithinTheDocument_data()
{
    // A from and to of 0 is how QPrinter says that no range was chosen, so the first row expects
    // the whole document.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<Pages>("pages");
    // Two collated copies, last page first, of a document of three pages.
    QTest::newRow("all pages") << 0 << 0 << Pages{3, 2, 1, 3, 2, 1};
    QTest::newRow("a range") << 2 << 3 << Pages{3, 2, 3, 2};
    // The end is cut from 9 to 3, the last page, so 2 and 3 remain.
    QTest::newRow("past the last page") << 2 << 9 << Pages{3, 2, 3, 2};
    // The start is not pulled back to page 3, so nothing is left.
    QTest::newRow("wholly past the end") << 7 << 9 << Pages{};
}

void tst_PrintRun::readsTheDialogsChoicesWithinTheDocument()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(Pages, pages);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QVERIFY(!printer.supportsMultipleCopies()); // the program makes the copies
    printer.setFromTo(from, to);
    printer.setCopyCount(2);
    printer.setCollateCopies(true);
    printer.setPageOrder(QPrinter::LastPageFirst);

    QCOMPARE(PrintRun::fromPrinter(printer, 3).sequence(), pages);
}

QTEST_GUILESS_MAIN(tst_PrintRun)
#include "tst_printrun.moc"

// Copyright (c) Vistrel developers
#include "data/numberfilterproxymodel.h"

#include "testtext.h"

#include <QAbstractItemModelTester>
#include <QStringListModel>
#include <QTest>

namespace {

// Checks how a proxy model cuts a source of at most 45 rows into pages, and how the page moves
// when it is stepped, chosen by number or left without a source. A source row's text is its own
// row number, so a shown text tells which source row the proxy mapped it to. The data-driven
// pages() sets a first row and a page size, applies one operation and compares the state after it.
// The last test lets QAbstractItemModelTester watch the proxy while its source shrinks and grows.
QStringList numberedRows(int count)
{
    QStringList rows;
    for (int row = 0; row < count; ++row)
        rows.append(QString::number(row));
    return rows;
}

QStringList shownRows(const QAbstractItemModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.append(model.index(row, 0).data().toString());
    return rows;
}

} // namespace

class tst_NumberFilterProxyModel : public QObject
{
    Q_OBJECT
private slots:
    void pages_data();
    void pages();
    void choosesAPageByNumber();
    void doesNothingWithoutASource();
    void passesTheModelTester();
};

void tst_NumberFilterProxyModel::pages_data()
{
    // An operation on a pager of `rows` rows at `first` with `size`; where it stands after.
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("firstAfter");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("pages");

    // 45 rows at 20 per page make 3 pages; next goes from row 20 to row 40, where 45 - 40 = 5 rows
    // are left to show.
    QTest::newRow("ragged: next to the last page") << 45 << 20 << 20 << s("next") << 40 << 5 << 3 << 3;
    QTest::newRow("ragged: next on the last page stays") << 45 << 40 << 20 << s("next") << 40 << 5 << 3
                                                         << 3;
    QTest::newRow("ragged: last") << 45 << 0 << 20 << s("last") << 40 << 5 << 3 << 3;
    // An exact multiple gets no empty page behind it: with 40 rows the last page starts at 20, not
    // at 40.
    QTest::newRow("exact: last") << 40 << 0 << 20 << s("last") << 20 << 20 << 2 << 2;
    QTest::newRow("exact: next on the last page stays") << 40 << 20 << 20 << s("next") << 20 << 20 << 2
                                                        << 2;
    // Going back 20 rows from row 10 would end at -10; the first row stops at 0 instead.
    QTest::newRow("previous not below 0") << 45 << 10 << 20 << s("previous") << 0 << 20 << 1 << 3;
    QTest::newRow("first") << 45 << 40 << 20 << s("first") << 0 << 20 << 1 << 3;
    // Without rows the current page is 1 although the page count is 0.
    QTest::newRow("empty: last") << 0 << 0 << 20 << s("last") << 0 << 0 << 1 << 0;
    QTest::newRow("empty: next") << 0 << 0 << 20 << s("next") << 0 << 0 << 1 << 0;
    // Size 0 turns paging off: the whole source shows and both page numbers are 0.
    QTest::newRow("no page size: all rows") << 45 << 0 << 0 << s("last") << 0 << 45 << 0 << 0;
    // The size still counts here, so page 1 of 3 is reported while all 45 rows show. No branch in
    // pages() matches "none", so setPage() alone decides the outcome.
    QTest::newRow("negative first: all rows") << 45 << -1 << 20 << s("none") << -1 << 45 << 1 << 3;
    QTest::newRow("one row per page") << 3 << 0 << 1 << s("last") << 2 << 1 << 3 << 3;
}

void tst_NumberFilterProxyModel::pages()
{
    QFETCH(int, rows);
    QFETCH(int, first);
    QFETCH(int, size);
    QFETCH(QString, operation);
    QFETCH(int, firstAfter);
    QFETCH(int, shown);
    QFETCH(int, current);
    QFETCH(int, pages);
    QStringListModel source(numberedRows(rows));
    NumberFilterProxyModel pager;
    pager.setSourceModel(&source);
    pager.setPage(first, size);
    if (operation == QLatin1String("next"))
        pager.nextPage();
    else if (operation == QLatin1String("previous"))
        pager.previousPage();
    else if (operation == QLatin1String("first"))
        pager.firstPage();
    else if (operation == QLatin1String("last"))
        pager.lastPage();
    QCOMPARE(pager.firstRow(), firstAfter);
    QCOMPARE(pager.rowCount(), shown);
    QCOMPARE(pager.currentPage(), current);
    QCOMPARE(pager.pageCount(), pages);
    // Proxy row 0 must be source row firstAfter. That holds only where a page is cut and has a row
    // to read, so the other cases are left out.
    if (shown > 0 && firstAfter >= 0 && size > 0)
        QCOMPARE(pager.index(0, 0).data().toString(), QString::number(firstAfter));
}

void tst_NumberFilterProxyModel::choosesAPageByNumber()
{
    QStringListModel source(numberedRows(45));
    NumberFilterProxyModel pager;
    pager.setSourceModel(&source);
    pager.setPage(0, 20);
    // Page numbers start at 1 and the call returns the page now current: page 3 starts at (3 - 1)
    // * 20 = 40.
    QCOMPARE(pager.setCurrentPage(3), 3);
    QCOMPARE(shownRows(pager), (QStringList{s("40"), s("41"), s("42"), s("43"), s("44")}));
    // Numbers outside 1 to 3 are refused: the page that was current is returned and the first row
    // stays.
    for (const int outside : {0, 4, -1}) {
        QCOMPARE(pager.setCurrentPage(outside), 3);
        QCOMPARE(pager.firstRow(), 40);
    }
}

void tst_NumberFilterProxyModel::doesNothingWithoutASource()
{
    NumberFilterProxyModel pager;
    pager.setPage(20, 20);
    pager.nextPage();
    pager.previousPage();
    pager.firstPage();
    pager.lastPage();
    // The first row given to setPage() is kept through all four steps, but with no source there is
    // no current page to report.
    QCOMPARE(pager.firstRow(), 20);
    QCOMPARE(pager.currentPage(), 0);
    QCOMPARE(pager.pageCount(), 0);
    QCOMPARE(pager.setCurrentPage(1), 0);
}

void tst_NumberFilterProxyModel::passesTheModelTester()
{
    QStringListModel source(numberedRows(45));
    NumberFilterProxyModel pager;
    // Attached before the source is set, so that the change of source is watched too. Declared
    // after the pager, it is also destroyed before it.
    QAbstractItemModelTester tester(&pager, QAbstractItemModelTester::FailureReportingMode::QtTest);
    pager.setSourceModel(&source);
    pager.setPage(0, 20);
    pager.lastPage();
    // The page started at row 40 and now 15 source rows are left, so the proxy must keep its rows
    // right without being called itself.
    source.removeRows(0, 30);
    pager.previousPage();
    source.insertRows(0, 3);
    pager.nextPage();
    pager.setPage(0, 0);
}

QTEST_GUILESS_MAIN(tst_NumberFilterProxyModel)
#include "tst_sortfilterproxypaging.moc"

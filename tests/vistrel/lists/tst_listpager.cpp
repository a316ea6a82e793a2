// Copyright (c) Vistrel developers
#include "lists/listpager.h"

#include <QTest>

namespace {
// Sets the page size before the answer, so each test looks at a pager that has already taken in
// one answer with its page size known. It returns by value, so each row works on a pager of its
// own.
ListPager pager(int pageSize, int startLine, int totalLines)
{
    ListPager result;
    result.setPageSize(pageSize);
    result.setAnswer(startLine, totalLines);
    return result;
}
} // namespace

// Each _data slot fills a table of rows, and Qt Test runs the slot of the same name once per row.
// The three tests all build their subject through pager().
class tst_ListPager : public QObject
{
    Q_OBJECT
private slots:
    void countsPages_data();
    void countsPages();
    void movesAsThePagingButtonsDo_data();
    void movesAsThePagingButtonsDo();
    void takesTheAnswersPage_data();
    void takesTheAnswersPage();
};

// Page counts round up: 41 lines at 10 make 5 pages, the last one starting at (5 - 1) * 10 = 40.
// An exact multiple adds no empty page, so 40 lines at 10 stay at 4 pages.
void tst_ListPager::countsPages_data()
{
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("totalLines");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("lastPageStart");
    QTest::newRow("40 at 10") << 10 << 40 << 4 << 30;
    QTest::newRow("41 at 10") << 10 << 41 << 5 << 40;
    QTest::newRow("40 at 20") << 20 << 40 << 2 << 20;
    QTest::newRow("95 at 20") << 20 << 95 << 5 << 80;
    QTest::newRow("nothing") << 10 << 0 << 0 << 0;
    // A page size of zero or less gives no pages even though there are 40 lines, so the count must
    // not divide by it.
    QTest::newRow("no page size") << 0 << 40 << 0 << 0;
    QTest::newRow("negative page size") << -3 << 40 << 0 << 0;
}

void tst_ListPager::countsPages()
{
    QFETCH(int, pageSize);
    QFETCH(int, totalLines);
    QFETCH(int, pages);
    QFETCH(int, lastPageStart);
    const ListPager subject = pager(pageSize, 0, totalLines);
    QCOMPARE(subject.pageCount(), pages);
    QCOMPARE(subject.lastPageStart(), lastPageStart);
}

void tst_ListPager::movesAsThePagingButtonsDo_data()
{
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("startLine");
    QTest::addColumn<int>("totalLines");
    QTest::addColumn<QString>("move");
    QTest::addColumn<int>("newStart");
    QTest::newRow("next on the last page stays") << 10 << 30 << 40 << QStringLiteral("next") << 30;
    // The following page would start at 80 + 20 = 100, past the 95 lines, so the partly filled
    // last page is kept.
    QTest::newRow("next from 80 of 95") << 20 << 80 << 95 << QStringLiteral("next") << 80;
    QTest::newRow("next") << 10 << 10 << 40 << QStringLiteral("next") << 20;
    QTest::newRow("previous from the first page")
        << 10 << 0 << 40 << QStringLiteral("previous") << 0;
    QTest::newRow("previous") << 10 << 30 << 40 << QStringLiteral("previous") << 20;
    QTest::newRow("last of 41") << 10 << 0 << 41 << QStringLiteral("last") << 40;
    QTest::newRow("last without page size does nothing")
        << 0 << 0 << 41 << QStringLiteral("last") << 0;
    // Page numbers count from 0: the third page is number 2 and starts at 2 * 10 = 20.
    QTest::newRow("page 3") << 10 << 0 << 41 << QStringLiteral("page2") << 20;
    // Page 9 would start at 90; the pager stops at the last page of 41 lines, which starts at 40.
    QTest::newRow("a page past the end") << 10 << 0 << 41 << QStringLiteral("page9") << 40;
    QTest::newRow("next without anything") << 10 << 0 << 0 << QStringLiteral("next") << 0;
    QTest::newRow("first") << 10 << 30 << 40 << QStringLiteral("first") << 0;
}

void tst_ListPager::movesAsThePagingButtonsDo()
{
    QFETCH(int, pageSize);
    QFETCH(int, startLine);
    QFETCH(int, totalLines);
    QFETCH(QString, move);
    QFETCH(int, newStart);
    // A move that is none of the four names is read as "page" and a number, which mid(4) cuts out.
    // last() is also checked for its result: true with a page size above 0, false without one.
    ListPager subject = pager(pageSize, startLine, totalLines);
    if (move == QLatin1String("next"))
        subject.next();
    else if (move == QLatin1String("previous"))
        subject.previous();
    else if (move == QLatin1String("first"))
        subject.first();
    else if (move == QLatin1String("last"))
        QCOMPARE(subject.last(), pageSize > 0);
    else
        subject.goToPage(move.mid(4).toInt());
    QCOMPARE(subject.startLine(), newStart);
}

void tst_ListPager::takesTheAnswersPage_data()
{
    QTest::addColumn<int>("startLine");
    QTest::addColumn<int>("totalLines");
    QTest::addColumn<int>("keptStart");
    QTest::addColumn<int>("keptTotal");
    QTest::addColumn<int>("page");
    // A start beyond the total falls back to the last line, 45 - 1 = 44, and not to the start of a
    // page. At 20 lines a page that is page 44 / 20 = 2.
    QTest::newRow("start 60 of 45") << 60 << 45 << 44 << 45 << 2;
    // A negative total counts as 0, and the start of 5 then drops to 0 with it.
    QTest::newRow("negative total") << 5 << -1 << 0 << 0 << 0;
    QTest::newRow("negative start") << -5 << 45 << 0 << 45 << 0;
    QTest::newRow("second page") << 20 << 45 << 20 << 45 << 1;
}

void tst_ListPager::takesTheAnswersPage()
{
    QFETCH(int, startLine);
    QFETCH(int, totalLines);
    QFETCH(int, keptStart);
    QFETCH(int, keptTotal);
    QFETCH(int, page);
    const ListPager subject = pager(20, startLine, totalLines);
    QCOMPARE(subject.startLine(), keptStart);
    QCOMPARE(subject.totalLines(), keptTotal);
    QCOMPARE(subject.currentPage(), page);
}

QTEST_GUILESS_MAIN(tst_ListPager)
#include "tst_listpager.moc"

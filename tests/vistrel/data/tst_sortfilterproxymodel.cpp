// Copyright (c) Vistrel developers
#include "data/sortfilterproxymodel.h"

#include "textmodel.h"

#include <QAbstractItemModelTester>
#include <QStandardItemModel>
#include <QTest>

namespace {

/// Rows of date/time, station, type and description (the older lists' first columns).
std::unique_ptr<QStandardItemModel> proxyRows(const QList<QStringList> &rows)
{
    auto model = std::make_unique<QStandardItemModel>(0, 4);
    appendTextRows(*model, rows);
    return model;
}

// The source order is deliberately not the date order: the second row is later than the third.
// Stations and descriptions differ in case, and "Noord" is also part of "Noorderpolder", which
// separates exact matches from containment.
const QList<QStringList> sampleRows = {
    {QStringLiteral("01-03-2024 10:00:00"), QStringLiteral("Noorderpolder"),
     QStringLiteral("Alarm"), QStringLiteral("Level high")},
    {QStringLiteral("02-03-2024 11:00:00"), QStringLiteral("Noord"), QStringLiteral("System"),
     QStringLiteral("Start")},
    {QStringLiteral("02-03-2024 09:30:00"), QStringLiteral("Zuiderpolder"),
     QStringLiteral("Setpoint"), QStringLiteral("level low")},
    {QStringLiteral("05-03-2024 23:59:59"), QStringLiteral("noord"), QStringLiteral("Alarm"),
     QStringLiteral("Pump")},
};

/// The proxy over a model of the sample rows.
struct SampleProxy
{
    SampleProxy() { proxy.setSourceModel(rows.get()); }

    // Declared before the proxy, so it is filled before the constructor hands it over and
    // destroyed only after the proxy that reads from it.
    const std::unique_ptr<QStandardItemModel> rows = proxyRows(sampleRows);
    SortFilterProxyModel proxy;
};

} // namespace

class tst_SortFilterProxyModel : public QObject
{
    Q_OBJECT
private slots:
    void startsWithoutFilters();
    void filtersColumns_data();
    void filtersColumns();
    void keepsOnlyTheDayOfColumnZero();
    void boundsBothDaysInclusive_data();
    void boundsBothDaysInclusive();
    void rowLimitLetsTheLastRowsPassAndReversesTheOrder();
    void minimumDateLiftsTheRowLimit();
    void sortsByStampNotByText();
    void clearFiltersDropsExactMatch();
    void passesTheModelTester();
};

// Fixes the state the other tests build on, including the descending date order that applies
// without any call of sort().
void tst_SortFilterProxyModel::startsWithoutFilters()
{
    SampleProxy sample;
    SortFilterProxyModel &proxy = sample.proxy;
    QCOMPARE(proxy.rowCount(), 4);
    QVERIFY(!proxy.filterMinimumDate().isValid());
    QVERIFY(!proxy.filterMaximumDate().isValid());
    QCOMPARE(proxy.rowLimit(), 0);
    QVERIFY(!proxy.exactMatch());
    // Newest first.
    QCOMPARE(columnTexts(proxy, 0).first(), QStringLiteral("05-03-2024 23:59:59"));
    QCOMPARE(columnTexts(proxy, 0).last(), QStringLiteral("01-03-2024 10:00:00"));
}

void tst_SortFilterProxyModel::filtersColumns_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<QStringList>("stations");

    // The expected stations stand in the order of the proxy, newest row first, not in the order of
    // sampleRows.
    const QStringList all{QStringLiteral("noord"), QStringLiteral("Noord"),
                          QStringLiteral("Zuiderpolder"), QStringLiteral("Noorderpolder")};
    QTest::newRow("containment, any case")
        << 1 << QStringLiteral("nOOrd") << false
        << QStringList{QStringLiteral("noord"), QStringLiteral("Noord"),
                       QStringLiteral("Noorderpolder")};
    QTest::newRow("exact, ignoring case")
        << 1 << QStringLiteral("Noord") << true
        << QStringList{QStringLiteral("noord"), QStringLiteral("Noord")};
    // An exact match on "level" would find nothing, as the descriptions read "Level high" and
    // "level low". Both pass, so outside the station column the filter still looks for
    // containment.
    QTest::newRow("exact applies to its column only")
        << 3 << QStringLiteral("level") << true
        << QStringList{QStringLiteral("Zuiderpolder"), QStringLiteral("Noorderpolder")};
    // The text is stored for column 0 but hides no row; dates are filtered through the two date
    // bounds.
    QTest::newRow("column 0 filters nothing") << 0 << QStringLiteral("01-03-2024 x") << false << all;
    QTest::newRow("column outside 0 to 8 ignored") << 9 << QStringLiteral("x") << false << all;
    QTest::newRow("nothing matches") << 2 << QStringLiteral("Change") << false << QStringList();
}

void tst_SortFilterProxyModel::filtersColumns()
{
    QFETCH(int, column);
    QFETCH(QString, filter);
    QFETCH(bool, exact);
    QFETCH(QStringList, stations);
    SampleProxy sample;
    SortFilterProxyModel &proxy = sample.proxy;
    proxy.setExactMatch(exact);
    proxy.setColumnFilter(column, filter);
    QCOMPARE(columnTexts(proxy, 1), stations);
}

// Needs no source model, as it looks only at how a filter is stored: column 0 keeps the day and
// drops the time, other columns keep their text in upper case.
void tst_SortFilterProxyModel::keepsOnlyTheDayOfColumnZero()
{
    SortFilterProxyModel proxy;
    proxy.setColumnFilter(0, QStringLiteral("01-03-2024 10:00:00"));
    QCOMPARE(proxy.columnFilter(0), QStringLiteral("01-03-2024"));
    proxy.setColumnFilter(2, QStringLiteral("alarm"));
    QCOMPARE(proxy.columnFilter(2), QStringLiteral("ALARM"));
}

void tst_SortFilterProxyModel::boundsBothDaysInclusive_data()
{
    QTest::addColumn<QDate>("lower");
    QTest::addColumn<QDate>("upper");
    QTest::addColumn<QStringList>("stamps");
    QTest::newRow("one day") << QDate(2024, 3, 2) << QDate(2024, 3, 2)
                             << QStringList{QStringLiteral("02-03-2024 11:00:00"),
                                            QStringLiteral("02-03-2024 09:30:00")};
    // The upper bound is stored as midnight at the start of 5 March, yet a row of 23:59:59 that
    // day must pass. Comparing with the stored moment directly would lose it.
    QTest::newRow("last second of the upper day")
        << QDate(2024, 3, 3) << QDate(2024, 3, 5)
        << QStringList{QStringLiteral("05-03-2024 23:59:59")};
    QTest::newRow("first day included")
        << QDate(2024, 3, 1) << QDate(2024, 3, 1)
        << QStringList{QStringLiteral("01-03-2024 10:00:00")};
    // Bounds in the wrong order are not swapped; no row can satisfy both.
    QTest::newRow("upper before lower") << QDate(2024, 3, 5) << QDate(2024, 3, 1) << QStringList();
}

void tst_SortFilterProxyModel::boundsBothDaysInclusive()
{
    QFETCH(QDate, lower);
    QFETCH(QDate, upper);
    QFETCH(QStringList, stamps);
    SampleProxy sample;
    SortFilterProxyModel &proxy = sample.proxy;
    // The upper bound is set first, so for a moment it stands alone and the lower one completes
    // the pair.
    proxy.setFilterMaximumDate(upper);
    proxy.setFilterMinimumDate(lower);
    // Both bounds read back as the start of their day, the upper one too, although its whole day
    // is included.
    QCOMPARE(proxy.filterMinimumDate(), QDateTime(lower, QTime(0, 0)));
    QCOMPARE(proxy.filterMaximumDate(), QDateTime(upper, QTime(0, 0)));
    QCOMPARE(columnTexts(proxy, 0), stamps);
    // One bound alone filters no dates.
    proxy.setFilterMaximumDate(QDate());
    QCOMPARE(proxy.rowCount(), 4);
}

void tst_SortFilterProxyModel::rowLimitLetsTheLastRowsPassAndReversesTheOrder()
{
    SampleProxy sample;
    SortFilterProxyModel &proxy = sample.proxy;
    // The limit counts rows of the source, not of the sorted view: rows three and four pass,
    // although the row of 2 March 11:00 is newer than the third.
    proxy.setRowLimit(2);
    // The last two source rows, the descending sort reversed: oldest first.
    QCOMPARE(columnTexts(proxy, 0), (QStringList{QStringLiteral("02-03-2024 09:30:00"),
                                                 QStringLiteral("05-03-2024 23:59:59")}));
    // The reversal holds for this direction as well: ascending order under a limit shows the
    // newest row first.
    proxy.sort(0, Qt::AscendingOrder);
    QCOMPARE(columnTexts(proxy, 0), (QStringList{QStringLiteral("05-03-2024 23:59:59"),
                                                 QStringLiteral("02-03-2024 09:30:00")}));
    // Both date bounds take over from the limit.
    proxy.setFilterMaximumDate(QDate(2024, 3, 5));
    // An upper bound without a lower one leaves the limit in force, so 3 of the 4 rows pass. A
    // limit of 10 exceeds the number of rows and hides none.
    proxy.setRowLimit(3);
    QCOMPARE(proxy.rowCount(), 3);
    proxy.setRowLimit(10);
    QCOMPARE(proxy.rowCount(), 4);
}

void tst_SortFilterProxyModel::minimumDateLiftsTheRowLimit()
{
    SampleProxy sample;
    SortFilterProxyModel &proxy = sample.proxy;
    proxy.setRowLimit(1);
    proxy.setFilterMinimumDate(QDate(2024, 3, 2));
    // Setting the lower bound resets the limit to 0 rather than suspending it. With no upper bound
    // the dates filter nothing, so even the row of 1 March is back.
    QCOMPARE(proxy.rowLimit(), 0);
    QCOMPARE(proxy.rowCount(), 4);
}

void tst_SortFilterProxyModel::sortsByStampNotByText()
{
    // By text, "31-01" sorts after "01-02"; by stamp it is older. A stamp role wins over text.
    QStandardItemModel rows;
    // The stamps are the digits of year, month, day, hour, minute and second in a row, so
    // comparing them as numbers compares the moments: 20240131080000 is less than 20240201080000.
    for (const auto &[text, stamp] :
         {std::pair<const char *, qint64>{"31-01-2024 08:00:00", 20240131080000},
          {"01-02-2024 08:00:00", 20240201080000},
          {"garbled", 0}}) {
        auto *item = new QStandardItem(QLatin1String(text));
        item->setData(stamp, SortFilterProxyModel::StampRole);
        rows.appendRow(item);
    }
    // Takes the stamp away again, so this row and the one appended next have to be sorted by their
    // text. "garbled" is no date and goes last; 15 January is read correctly and lands below 31
    // January.
    rows.item(2)->setData(QVariant(), SortFilterProxyModel::StampRole);
    rows.appendRow(new QStandardItem(QStringLiteral("15-01-2024 08:00:00")));
    SortFilterProxyModel proxy;
    proxy.setSourceModel(&rows);
    QCOMPARE(columnTexts(proxy, 0),
             (QStringList{QStringLiteral("01-02-2024 08:00:00"),
                          QStringLiteral("31-01-2024 08:00:00"),
                          QStringLiteral("15-01-2024 08:00:00"), QStringLiteral("garbled")}));
    // On this night many European zones skip from 02:00 to 03:00, so 02:30 does not exist there as
    // local time. The stamp must keep the digits as written.
    QCOMPARE(SortFilterProxyModel::stampOfText(QStringLiteral("31-03-2024 02:30:00")),
             Q_INT64_C(20240331023000));
    // A day that is not in the calendar gives 0, which sorts below every real date.
    QCOMPARE(SortFilterProxyModel::stampOfText(QStringLiteral("30-02-2024 02:30:00")), 0);
}

void tst_SortFilterProxyModel::clearFiltersDropsExactMatch()
{
    SampleProxy sample;
    SortFilterProxyModel &proxy = sample.proxy;
    proxy.setExactMatch(true);
    proxy.setColumnFilter(1, QStringLiteral("Noord"));
    proxy.setColumnFilter(2, QStringLiteral("Alarm"));
    // Exact matching ignores case, so "Noord" and "noord" both pass the station filter; the type
    // Alarm leaves only the latter.
    QCOMPARE(proxy.rowCount(), 1);
    proxy.clearFilters();
    // clearFilters() has to reset the way of matching as well as the texts, or the next station
    // filter would silently be exact.
    QVERIFY(!proxy.exactMatch());
    QCOMPARE(proxy.columnFilter(1), QString());
    QCOMPARE(proxy.rowCount(), 4);
}

void tst_SortFilterProxyModel::passesTheModelTester()
{
    auto rows = proxyRows(sampleRows);
    SortFilterProxyModel proxy;
    // Attached before the source model is set, so the tester follows the proxy through that reset
    // and every later change. In this mode it reports a broken model rule as a failure of the
    // running test.
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(rows.get());
    proxy.setColumnFilter(3, QStringLiteral("l"));
    proxy.setRowLimit(2);
    proxy.setFilterMaximumDate(QDate(2024, 3, 2));
    // Completes the pair of dates and at the same time lifts the limit of 2 set above, so several
    // filter states change in one call.
    proxy.setFilterMinimumDate(QDate(2024, 3, 1));
    // The source changes while filters are active, which sends the insertion and the removal
    // through the proxy's own row mapping. The new row has an item in column 0 only, so its other
    // columns have no text.
    rows->appendRow(new QStandardItem(QStringLiteral("02-03-2024 12:00:00")));
    rows->removeRow(0);
    proxy.clearFilters();
}

QTEST_GUILESS_MAIN(tst_SortFilterProxyModel)
#include "tst_sortfilterproxymodel.moc"

// Copyright (c) Vistrel developers
#include "shell/downloadprogress.h"

#include <QTest>

using Report = QPair<qint64, qint64>;

// Each test feeds byte counts to a fresh DownloadProgress and compares what report returns: a
// percentage, a running count, or one of the constants unchanged and hidden.
class tst_DownloadProgress : public QObject
{
    Q_OBJECT
private slots:
    void showsWhatTheReportsAllow_data();
    void showsWhatTheReportsAllow();
    void countsUnannouncedReportsUpTo100();
};

void tst_DownloadProgress::showsWhatTheReportsAllow_data()
{
    QTest::addColumn<QList<Report>>("reports");
    QTest::addColumn<QList<int>>("shown");

    const int unchanged = DownloadProgress::unchanged;
    const int hidden = DownloadProgress::hidden;
    // 500000 of 2000000 bytes is 25 percent, and the full size gives 100.
    QTest::newRow("announced size")
        << QList<Report>{{500000, 2000000}, {2000000, 2000000}} << QList<int>{25, 100};
    QTest::newRow("below one percent") << QList<Report>{{1, 2000000}} << QList<int>{unchanged};
    QTest::newRow("more than announced") << QList<Report>{{3000, 1000}} << QList<int>{unchanged};
    // A total of -1 leaves no percentage to work out, so the number of reports is shown instead:
    // 1, then 2, then hidden once both values are -1.
    QTest::newRow("unannounced, then done")
        << QList<Report>{{100, -1}, {200, -1}, {-1, -1}} << QList<int>{1, 2, hidden};
    QTest::newRow("nothing at all") << QList<Report>{{0, 0}} << QList<int>{hidden};
    QTest::newRow("nothing yet of a known size") << QList<Report>{{0, 500}} << QList<int>{1};
}

void tst_DownloadProgress::showsWhatTheReportsAllow()
{
    QFETCH(QList<Report>, reports);
    QFETCH(QList<int>, shown);
    DownloadProgress progress;
    QList<int> actual;
    for (const Report &report : reports)
        actual << progress.report(report.first, report.second);
    QCOMPARE(actual, shown);
}

void tst_DownloadProgress::countsUnannouncedReportsUpTo100()
{
    DownloadProgress progress;
    // The byte counts 10, 20, 30 do not decide the result; the expected value is the position of
    // the report.
    for (int i = 1; i <= 100; ++i)
        QCOMPARE(progress.report(i * 10, -1), i);
    // The 101st report shows nothing new, although the count still rises to 101.
    QCOMPARE(progress.report(1010, -1), DownloadProgress::unchanged);
    QCOMPARE(progress.count(), 101);
    progress.restart();
    QCOMPARE(progress.report(10, -1), 1);
}

QTEST_GUILESS_MAIN(tst_DownloadProgress)
#include "tst_downloadprogress.moc"

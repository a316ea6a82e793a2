// Copyright (c) Vistrel developers
// Stepping through the saved graphs, wrapping round, and the seconds a graph stays.
#include "trend/trendwindowslideshow.h"

#include "testtext.h"

#include <QTest>

// Checks the stepping through a list of graph names and the counter that tells when the next graph
// is due. next() and previous() are static and find the current name in the list they are given,
// while the counter is kept in the object: advance() moves it on once a second and tick() reads
// it.
class tst_TrendWindowSlideShow : public QObject
{
    Q_OBJECT
private slots:
    void steps_data();
    void steps();
    void aGraphStaysItsIntervalPlusOneTick();
};

void tst_TrendWindowSlideShow::steps_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("previous");
    QTest::newRow("middle") << s("b") << s("c") << s("a");
    QTest::newRow("last wraps to the first") << s("c") << s("a") << s("b");
    QTest::newRow("first wraps to the last") << s("a") << s("b") << s("c");
    // A name that is not in the list gives the first graph in both directions, also for
    // previous().
    QTest::newRow("unknown starts at the first") << s("x") << s("a") << s("a");
    QTest::newRow("names are case-sensitive") << s("B") << s("a") << s("a");
}

void tst_TrendWindowSlideShow::steps()
{
    QFETCH(QString, current);
    QFETCH(QString, next);
    QFETCH(QString, previous);
    const QStringList graphs{s("a"), s("b"), s("c")};
    QCOMPARE(TrendWindowSlideShow::next(graphs, current), next);
    QCOMPARE(TrendWindowSlideShow::previous(graphs, current), previous);
    // An empty list has no first graph to fall back on, so the answer is an empty name.
    QCOMPARE(TrendWindowSlideShow::next({}, current), QString());
    QCOMPARE(TrendWindowSlideShow::previous({}, current), QString());
}

void tst_TrendWindowSlideShow::aGraphStaysItsIntervalPlusOneTick()
{
    TrendWindowSlideShow show;
    QCOMPARE(show.seconds(), 5);
    QList<int> ticks;
    int due = 0;
    for (int second = 0; second < 12; ++second) {
        // With 5 seconds the count goes 1 to 5, and the sixth call sets it back to 0 and answers
        // true. A graph thus stays six calls, and twelve calls give two changes.
        if (show.advance())
            ++due;
        ticks.append(show.tick());
    }
    QCOMPARE(ticks, (QList<int>{1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0}));
    QCOMPARE(due, 2);
    // A longer interval keeps the count reached.
    show.advance();
    // The count stood at 0 after the loop and one more call made it 1; setting a new interval must
    // not reset it.
    show.setSeconds(60);
    QCOMPARE(show.tick(), 1);
}

QTEST_GUILESS_MAIN(tst_TrendWindowSlideShow)
#include "tst_trendwindowslideshow.moc"

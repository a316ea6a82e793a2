// Copyright (c) Vistrel developers
#include "net/delayedcalls.h"

#include "core/clock.h"

#include <QTest>
#include <QTimer>

#include <memory>

class tst_DelayedCalls : public QObject
{
    Q_OBJECT
private slots:
    void manyDueCallsRunOnceInOrderAndLaterOnesWait();
    void callsAddedAllTheTimeHoldNoDueCall();
};

void tst_DelayedCalls::manyDueCallsRunOnceInOrderAndLaterOnesWait()
{
    FixedClock clock(QDateTime(QDate(2026, 12, 15), QTime(23, 30)));
    DelayedCalls calls;
    QObject context;
    auto closing = std::make_unique<QObject>();
    // As many as a large station list's answers ask for: every third one later, every
    // seventh for a window that closes before its time.
    constexpr int callCount = 20000;
    constexpr qint64 soonMs = 5000;
    constexpr qint64 laterMs = 10000;
    QVector<int> ran;
    QVector<int> dueFirst;
    QVector<int> dueLater;
    for (int i = 0; i < callCount; ++i) {
        const bool later = i % 3 == 2;
        const bool closes = i % 7 == 6;
        calls.callAfter(later ? laterMs : soonMs, closes ? closing.get() : &context,
                        [&ran, i] { ran.append(i); });
        if (!closes)
            (later ? dueLater : dueFirst).append(i);
    }
    closing.reset();

    clock.advanceMs(soonMs);
    QTRY_COMPARE(ran.size(), dueFirst.size());
    QCOMPARE(ran, dueFirst);
    QCOMPARE(calls.pendingCount(), dueLater.size());

    clock.advanceMs(laterMs - soonMs);
    QTRY_COMPARE(ran.size(), dueFirst.size() + dueLater.size());
    QCOMPARE(ran, dueFirst + dueLater);
    QCOMPARE(calls.pendingCount(), 0);
}

void tst_DelayedCalls::callsAddedAllTheTimeHoldNoDueCall()
{
    FixedClock clock(QDateTime(QDate(2026, 12, 15), QTime(23, 30)));
    DelayedCalls calls;
    QObject context;
    int ran = 0;
    calls.callAfter(0, &context, [&ran] { ++ran; });
    // Something asks for a later call at every turn of the event loop.
    QTimer busy;
    busy.setInterval(0);
    constexpr qint64 farMs = 60000;
    connect(&busy, &QTimer::timeout, &context,
            [&calls, &context] { calls.callAfter(farMs, &context, [] {}); });
    busy.start();
    QTRY_COMPARE(ran, 1);
    busy.stop();
    QVERIFY(calls.pendingCount() > 0);
}

QTEST_GUILESS_MAIN(tst_DelayedCalls)
#include "tst_delayedcalls.moc"

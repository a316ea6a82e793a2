// Copyright (c) Vistrel developers
#pragma once
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVector>

#include <functional>

/// Calls made once a period has passed. The period is measured on the Clock seam's monotonic
/// time, so that a change of the time of day cannot hurry or hold a call and tests move the clock
/// instead of waiting; while calls wait, a timer looks every tick whether their time has come.
class DelayedCalls : public QObject
{
    Q_OBJECT
public:
    explicit DelayedCalls(QObject *parent = nullptr);

    /// Runs `call` once `milliseconds` have passed, unless `context` is destroyed first.
    void callAfter(qint64 milliseconds, QObject *context, std::function<void()> call);
    /// Calls still waiting whose context lives.
    int pendingCount() const;

private:
    void runDue();

    struct Pending
    {
        qint64 dueMs = 0; // on Clock::monotonicMs()
        QPointer<QObject> context;
        std::function<void()> call;
    };
    QVector<Pending> m_pending;
    QTimer m_ticker;
};

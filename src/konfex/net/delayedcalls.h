// Copyright (c) Vistrel developers
#pragma once
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVector>

#include <functional>

/// Calls made once a period has passed. The period is measured on the Clock seam, so that tests
/// move the clock instead of waiting; while calls wait, a timer looks every tick whether their
/// time has come.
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
    void forgetDeadContexts();
    void runDue();

    struct Pending
    {
        QDateTime due;
        QPointer<QObject> context;
        std::function<void()> call;
    };
    QVector<Pending> m_pending;
    QTimer m_ticker;
};

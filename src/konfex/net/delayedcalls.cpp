// Copyright (c) Vistrel developers
#include "net/delayedcalls.h"

#include "core/clock.h"

#include <algorithm>

namespace {
constexpr int tickMilliseconds = 100;
} // namespace

DelayedCalls::DelayedCalls(QObject *parent)
    : QObject(parent)
    , m_ticker(this)
{
    m_ticker.setInterval(tickMilliseconds);
    connect(&m_ticker, &QTimer::timeout, this, &DelayedCalls::runDue);
}

void DelayedCalls::callAfter(qint64 milliseconds, QObject *context, std::function<void()> call)
{
    // Calls of dead contexts wait for the next tick to be forgotten: forgetting them here
    // would read every waiting call for each one added.
    m_pending.append({Clock::instance().monotonicMs() + milliseconds, context, std::move(call)});
    // Started anew by every call added, a ticker would never come while calls keep coming.
    if (!m_ticker.isActive())
        m_ticker.start();
}

int DelayedCalls::pendingCount() const
{
    return int(std::count_if(m_pending.cbegin(), m_pending.cend(),
                             [](const Pending &pending) { return !pending.context.isNull(); }));
}

void DelayedCalls::runDue()
{
    const qint64 now = Clock::instance().monotonicMs();
    // One pass: the due calls leave in their order, the others stay in theirs, and calls of
    // dead contexts are forgotten.
    QVector<Pending> due;
    QVector<Pending> waiting;
    for (Pending &pending : m_pending) {
        if (pending.context.isNull())
            continue;
        (pending.dueMs <= now ? due : waiting).append(std::move(pending));
    }
    m_pending = std::move(waiting);
    if (m_pending.isEmpty())
        m_ticker.stop();
    // A call may add calls or destroy contexts of others; each one is checked as it comes.
    for (const Pending &pending : qAsConst(due)) {
        if (pending.context)
            pending.call();
    }
}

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
    forgetDeadContexts();
    m_pending.append({Clock::instance().monotonicMs() + milliseconds, context, std::move(call)});
    m_ticker.start();
}

int DelayedCalls::pendingCount() const
{
    return int(std::count_if(m_pending.cbegin(), m_pending.cend(),
                             [](const Pending &pending) { return !pending.context.isNull(); }));
}

void DelayedCalls::forgetDeadContexts()
{
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [](const Pending &pending) { return pending.context.isNull(); }),
                    m_pending.end());
}

void DelayedCalls::runDue()
{
    forgetDeadContexts();
    const qint64 now = Clock::instance().monotonicMs();
    QVector<Pending> due;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->dueMs <= now) {
            due.append(*it);
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    if (m_pending.isEmpty())
        m_ticker.stop();
    // A call may add calls or destroy contexts of others; each one is checked as it comes.
    for (const Pending &pending : qAsConst(due)) {
        if (pending.context)
            pending.call();
    }
}

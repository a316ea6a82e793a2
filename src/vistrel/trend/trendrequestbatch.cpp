// Copyright (c) Vistrel developers
#include "trend/trendrequestbatch.h"

#include "core/clock.h"

#include <QLoggingCategory>
#include <QTimer>

// Keeps count of a batch of data requests and decides when it is finished, overdue or due for a
// refresh. TrendRequestBatch holds the counters and one remembered period; TrendRequestPacing
// feeds it the clock's time and runs the two timers. A request opens the batch and starts the
// watch, and close resets it before showing the remembered period.
void TrendRequestBatch::countRequest(qint64 nowMs)
{
    ++m_requestsSent;
    m_lastActivityMs = nowMs;
}

void TrendRequestBatch::countAnswer(qint64 nowMs)
{
    ++m_answersReceived;
    // An answer that comes after the batch closed is still counted, but does not set an activity
    // time.
    if (isOpen())
        m_lastActivityMs = nowMs;
}

bool TrendRequestBatch::answerMarker()
{
    ++m_markersAnswered;
    return m_markersAnswered >= m_markersSent;
}

int TrendRequestBatch::percentAnswered() const
{
    constexpr double whole = 100.0;
    return m_requestsSent > 0 ? int(double(m_answersReceived) / double(m_requestsSent) * whole) : 0;
}

void TrendRequestBatch::reset()
{
    m_requestsSent = 0;
    m_answersReceived = 0;
    m_markersSent = 0;
    m_markersAnswered = 0;
    m_lastActivityMs = -1;
}

bool TrendRequestBatch::isOverdue(qint64 nowMs, int timeoutSeconds) const
{
    constexpr qint64 msPerSecond = 1000;
    // With the last activity at 5000 ms and 60 s allowed, the batch is overdue from 65000 ms on.
    return isOpen() && m_lastActivityMs >= 0 &&
           nowMs - m_lastActivityMs >= qint64(timeoutSeconds) * msPerSecond;
}

void TrendRequestBatch::rememberPeriod(const QDateTime &begin, const QDateTime &end)
{
    m_remembered = true;
    m_rememberedBegin = begin;
    m_rememberedEnd = end;
}

bool TrendRequestBatch::takeRememberedPeriod(QDateTime &begin, QDateTime &end)
{
    if (!m_remembered)
        return false;
    // The flag is cleared before the period is used, so a new period remembered meanwhile is kept.
    m_remembered = false;
    begin = m_rememberedBegin;
    end = m_rememberedEnd;
    return true;
}

TrendRequestPacing::TrendRequestPacing(QObject *owner, const std::function<void()> &checkBatch,
                                       const std::function<void()> &refresh,
                                       PeriodSetter setPeriod)
    : m_watch(new QTimer(owner))
    , m_refresh(new QTimer(owner))
    , m_setPeriod(std::move(setPeriod))
{
    m_watch->setInterval(watchIntervalMs);
    QObject::connect(m_watch, &QTimer::timeout, owner, checkBatch);
    m_refresh->setInterval(refreshIntervalMs);
    QObject::connect(m_refresh, &QTimer::timeout, owner, refresh);
}

void TrendRequestPacing::countRequest()
{
    m_batch.countRequest(Clock::instance().monotonicMs());
    // Starting a running timer restarts it, so the next check comes a full interval after the
    // latest request.
    m_watch->start();
}

void TrendRequestPacing::countAnswer()
{
    m_batch.countAnswer(Clock::instance().monotonicMs());
}

// The order matters: the counters are zeroed before the period is shown, because that may send
// requests and open a new batch, which a later reset would wipe.
void TrendRequestPacing::close(const std::function<void()> &finish)
{
    m_batch.reset();
    m_watch->stop();
    finish();
    QDateTime begin;
    QDateTime end;
    if (m_batch.takeRememberedPeriod(begin, end))
        m_setPeriod(begin, end);
}

void TrendRequestPacing::restart()
{
    m_batch.reset();
    // reset keeps the remembered period, so it has to be dropped separately.
    m_batch.forgetPeriod();
    m_watch->stop();
}

void TrendRequestPacing::closeIdleLater(QObject *owner, const std::function<void()> &close)
{
    // The queued call is tied to the owner but uses this object, which must therefore live until
    // the call has run or the owner is gone.
    QMetaObject::invokeMethod(
        owner,
        [this, close] {
            if (!m_batch.isOpen())
                close();
        },
        Qt::QueuedConnection);
}

bool TrendRequestPacing::isOverdue(const QLoggingCategory &category)
{
    if (!m_batch.isOpen()) {
        m_watch->stop();
        return false;
    }
    if (!m_batch.isOverdue(Clock::instance().monotonicMs(), batchTimeoutSeconds))
        return false;
    qCWarning(category) << "trend data batch of" << m_batch.requestsSent()
                        << "requests closed after" << batchTimeoutSeconds
                        << "s without its last end marker;" << m_batch.answersReceived()
                        << "answers came";
    // The batch stays open here; until the caller closes it, each further check reports and logs
    // it again.
    return true;
}

void TrendRequestPacing::refresh(int days)
{
    if (m_batch.requestsSent() > 0 || m_batch.answersReceived() > 0 || days <= 0)
        return;
    QDateTime end = Clock::instance().now();
    // Cuts the seconds: at 14:05:37 the period ends at 14:05:00.
    end.setTime(QTime(end.time().hour(), end.time().minute()));
    m_setPeriod(end.addDays(-days), end);
}

void TrendRequestPacing::setAutoRefresh(bool on)
{
    m_autoRefresh = on;
    if (on)
        m_refresh->start();
    else
        m_refresh->stop();
}

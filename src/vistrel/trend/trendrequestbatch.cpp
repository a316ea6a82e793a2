// Copyright (c) Vistrel developers
#include "trend/trendrequestbatch.h"

void TrendRequestBatch::countRequest(qint64 nowMs)
{
    ++m_requestsSent;
    m_lastRequestMs = nowMs;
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
    m_lastRequestMs = -1;
}

bool TrendRequestBatch::isOverdue(qint64 nowMs, int timeoutSeconds) const
{
    constexpr qint64 msPerSecond = 1000;
    return isOpen() && m_lastRequestMs >= 0 &&
           nowMs - m_lastRequestMs >= qint64(timeoutSeconds) * msPerSecond;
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
    m_remembered = false;
    begin = m_rememberedBegin;
    end = m_rememberedEnd;
    return true;
}

// Copyright (c) Vistrel developers
#include "trend/trendrequestbatch.h"

void TrendRequestBatch::countRequest(const QDateTime &now)
{
    ++m_requestsSent;
    m_lastRequest = now;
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
    m_lastRequest = QDateTime();
}

bool TrendRequestBatch::isOverdue(const QDateTime &now, int timeoutSeconds) const
{
    return isOpen() && m_lastRequest.isValid() && m_lastRequest.secsTo(now) >= timeoutSeconds;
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

// Copyright (c) Vistrel developers
#pragma once
#include <QDateTime>

/// The open batch of a plot area's data requests: the requests sent and the answers received
/// since the batch opened, when it is overdue, and the period asked for while it was open (the
/// plot area asks for that one when the batch closes; the last one asked wins).
class TrendRequestBatch
{
public:
    int requestsSent() const { return m_requestsSent; }
    int answersReceived() const { return m_answersReceived; }
    bool isOpen() const { return m_requestsSent > 0; }
    /// Counts a request sent at `nowMs` (monotonic milliseconds); the batch is due a time-out
    /// after its latest request.
    void countRequest(qint64 nowMs);
    void countAnswer() { ++m_answersReceived; }
    /// The share of the requests answered, in percent (truncated).
    int percentAnswered() const;
    /// Zeroes both counters; a remembered period stays.
    void reset();
    bool isOverdue(qint64 nowMs, int timeoutSeconds) const;

    void rememberPeriod(const QDateTime &begin, const QDateTime &end);
    void forgetPeriod() { m_remembered = false; }
    /// Hands out the remembered period and forgets it; false when there is none.
    bool takeRememberedPeriod(QDateTime &begin, QDateTime &end);

private:
    int m_requestsSent = 0;
    int m_answersReceived = 0;
    qint64 m_lastRequestMs = -1; ///< -1: none
    bool m_remembered = false;
    QDateTime m_rememberedBegin;
    QDateTime m_rememberedEnd;
};

// Copyright (c) Vistrel developers
#pragma once
#include <QDateTime>

#include <functional>

class QLoggingCategory;
class QObject;
class QTimer;

/// The open batch of a plot area's data requests: the requests sent and the answers received
/// since the batch opened, the end markers sent and answered, when it is overdue, and the
/// period asked for while it was open (the plot area asks for that one when the batch closes;
/// the last one asked wins).
class TrendRequestBatch
{
public:
    int requestsSent() const { return m_requestsSent; }
    int answersReceived() const { return m_answersReceived; }
    bool isOpen() const { return m_requestsSent > 0; }
    /// Counts a request sent at `nowMs` (monotonic milliseconds); the batch is due a time-out
    /// after its latest request or answer.
    void countRequest(qint64 nowMs);
    void countAnswer(qint64 nowMs);
    /// Counts an end marker sent.
    void countMarker() { ++m_markersSent; }
    /// Counts an end marker's answer; true when it was the last one sent (or none was sent),
    /// so that the answers of every request before it came. The server answers in order.
    bool answerMarker();
    /// The share of the requests answered, in percent (truncated).
    int percentAnswered() const;
    /// Zeroes the counters; a remembered period stays.
    void reset();
    bool isOverdue(qint64 nowMs, int timeoutSeconds) const;

    void rememberPeriod(const QDateTime &begin, const QDateTime &end);
    void forgetPeriod() { m_remembered = false; }
    /// Hands out the remembered period and forgets it; false when there is none.
    bool takeRememberedPeriod(QDateTime &begin, QDateTime &end);

private:
    int m_requestsSent = 0;
    int m_answersReceived = 0;
    int m_markersSent = 0;
    int m_markersAnswered = 0;
    qint64 m_lastActivityMs = -1; ///< the latest request or answer; -1: none
    bool m_remembered = false;
    QDateTime m_rememberedBegin;
    QDateTime m_rememberedEnd;
};

/// A plot area's request batch with the two timers that pace it: the watch, which looks every
/// second whether an open batch is overdue, and the auto refresh of a station graph, which moves
/// the period on every half minute. Both timers are children of the plot area.
class TrendRequestPacing
{
public:
    static constexpr int refreshIntervalMs = 30000;
    /// A batch whose end marker does not come closes itself after this long (seconds).
    static constexpr int batchTimeoutSeconds = 60;
    static constexpr int watchIntervalMs = 1000;

    using PeriodSetter = std::function<void(const QDateTime &begin, const QDateTime &end)>;

    /// The watch calls `checkBatch` and the auto refresh `refresh`, both on `owner`;
    /// `setPeriod` shows a period on the owner.
    TrendRequestPacing(QObject *owner, const std::function<void()> &checkBatch,
                       const std::function<void()> &refresh, PeriodSetter setPeriod);

    TrendRequestBatch &batch() { return m_batch; }
    const TrendRequestBatch &batch() const { return m_batch; }
    /// Counts a request sent now (the clock seam's monotonic time) and watches the batch.
    void countRequest();
    /// Counts an answer received now: a batch still receiving is not overdue.
    void countAnswer();
    /// Zeroes the counters and stops the watch, lets the owner `finish` (progress and drawing),
    /// then shows the period asked for while the batch was open.
    void close(const std::function<void()> &finish);
    /// The owner starts afresh: the batch and a period that waited for it are dropped.
    void restart();
    /// Calls `close` after the call in hand, as an end marker would, for a batch that asked
    /// nothing; a batch opened meanwhile waits for its own end marker instead. Dropped when
    /// `owner` is gone.
    void closeIdleLater(QObject *owner, const std::function<void()> &close);
    /// True when the open batch is overdue, which is logged under `category`; the watch stops
    /// once no batch is open.
    bool isOverdue(const QLoggingCategory &category);
    /// The auto refresh's step: the last `days` up to the present minute, unless a batch has
    /// counted a request or an answer since it closed, or `days` is 0 or less.
    void refresh(int days);

    bool autoRefresh() const { return m_autoRefresh; }
    void setAutoRefresh(bool on);

private:
    TrendRequestBatch m_batch;
    QTimer *m_watch = nullptr;
    QTimer *m_refresh = nullptr;
    PeriodSetter m_setPeriod;
    bool m_autoRefresh = false;
};

// Copyright (c) Vistrel developers
#pragma once
#include <QDateTime>

/// Where code that depends on the time of day or on elapsed periods reads the time, so that
/// tests can set it. The installed clock is not owned by this class.
class Clock
{
public:
    virtual ~Clock();
    /// Local time.
    virtual QDateTime now() const;
    /// Milliseconds from a fixed start, never going back: for measuring periods, which the
    /// time of day gets wrong across midnight and clock changes.
    virtual qint64 monotonicMs() const;

    static Clock &instance();
    /// Installs a clock; nullptr restores the default clock.
    static void install(Clock *clock);
    /// The clock installed now, or nullptr where the default clock runs.
    static Clock *installed();
};

/// A clock that starts at a set local time and runs on at the pace of the system clock, so
/// that timers and periods behave as usual while the time of day no longer depends on when
/// the program runs. The default clock is one of these where VISTREL_CLOCK_START names a
/// local time ("yyyy-MM-ddTHH:mm:ss"): tests and demonstrations run at a moment of their
/// choosing, whatever the wall clock says.
class RunningClock : public Clock
{
public:
    explicit RunningClock(const QDateTime &start);
    QDateTime now() const override;

private:
    QDateTime m_start;
    qint64 m_startMs = 0;
};

/// A clock that stands still until told otherwise; installs itself while it lives and gives
/// the clock it replaced back when it goes.
class FixedClock : public Clock
{
public:
    explicit FixedClock(const QDateTime &now);
    ~FixedClock() override;
    QDateTime now() const override { return m_now; }
    qint64 monotonicMs() const override { return m_monotonicMs; }
    /// Sets the time of day only; periods measured so far are not affected.
    void setNow(const QDateTime &now) { m_now = now; }
    void advanceSeconds(qint64 seconds) { advanceMs(seconds * 1000); }
    /// Moves the time of day and the monotonic time on together.
    void advanceMs(qint64 milliseconds)
    {
        m_now = m_now.addMSecs(milliseconds);
        m_monotonicMs += milliseconds;
    }

private:
    QDateTime m_now;
    qint64 m_monotonicMs = 0;
    Clock *m_replaced = nullptr;
};

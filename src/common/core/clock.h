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

    static Clock &instance();
    /// Installs a clock; nullptr restores the system clock.
    static void install(Clock *clock);
};

/// A clock that stands still until told otherwise; installs itself while it lives.
class FixedClock : public Clock
{
public:
    explicit FixedClock(const QDateTime &now);
    ~FixedClock() override;
    QDateTime now() const override { return m_now; }
    void setNow(const QDateTime &now) { m_now = now; }
    void advanceSeconds(qint64 seconds) { m_now = m_now.addSecs(seconds); }

private:
    QDateTime m_now;
};

// Copyright (c) Vistrel developers
#include "core/clock.h"

#include <QElapsedTimer>
#include <QtGlobal>

#include <memory>

namespace {
Clock *s_installed = nullptr;

// Read once, on first use: a clock that jumped when the environment changed would be worse
// than either clock.
Clock &defaultClock()
{
    static const std::unique_ptr<Clock> clock = []() -> std::unique_ptr<Clock> {
        const QString startText = qEnvironmentVariable("VISTREL_CLOCK_START");
        const QDateTime start = QDateTime::fromString(startText, Qt::ISODate);
        if (!start.isValid())
            return std::make_unique<Clock>();
        return std::make_unique<RunningClock>(start);
    }();
    return *clock;
}
} // namespace

Clock::~Clock() = default;

QDateTime Clock::now() const
{
    return QDateTime::currentDateTime();
}

qint64 Clock::monotonicMs() const
{
    static const QElapsedTimer start = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return start.elapsed();
}

Clock &Clock::instance()
{
    return s_installed ? *s_installed : defaultClock();
}

void Clock::install(Clock *clock)
{
    s_installed = clock;
}

Clock *Clock::installed()
{
    return s_installed;
}

RunningClock::RunningClock(const QDateTime &start)
    : m_start(start)
    , m_startMs(Clock::monotonicMs())
{
}

QDateTime RunningClock::now() const
{
    // Added as elapsed time, so that the day's clock changes apply as they would on the wall.
    return m_start.addMSecs(monotonicMs() - m_startMs);
}

FixedClock::FixedClock(const QDateTime &now)
    : m_now(now)
    , m_replaced(installed())
{
    install(this);
}

FixedClock::~FixedClock()
{
    if (installed() == this)
        install(m_replaced);
}

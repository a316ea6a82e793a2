// Copyright (c) Vistrel developers
#include "core/clock.h"

#include <QElapsedTimer>

namespace {
Clock s_systemClock;
Clock *s_installed = nullptr;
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
    return s_installed ? *s_installed : s_systemClock;
}

void Clock::install(Clock *clock)
{
    s_installed = clock;
}

FixedClock::FixedClock(const QDateTime &now)
    : m_now(now)
{
    install(this);
}

FixedClock::~FixedClock()
{
    if (&instance() == this)
        install(nullptr);
}

// Copyright (c) Vistrel developers
#include "core/clock.h"

namespace {
Clock s_systemClock;
Clock *s_installed = nullptr;
} // namespace

Clock::~Clock() = default;

QDateTime Clock::now() const
{
    return QDateTime::currentDateTime();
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

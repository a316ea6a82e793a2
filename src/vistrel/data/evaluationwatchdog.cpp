// Copyright (c) Vistrel developers
#include "data/evaluationwatchdog.h"

#include <utility>

EvaluationWatchdog::EvaluationWatchdog(std::function<void()> timeout)
    : m_timeout(std::move(timeout))
    , m_thread([this] { watch(); })
{}

EvaluationWatchdog::~EvaluationWatchdog()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void EvaluationWatchdog::arm(std::chrono::milliseconds limit)
{
    bool wake = false;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_deadline = std::chrono::steady_clock::now() + limit;
        m_armed = true;
        m_fired = false;
        wake = m_idle || m_deadline < m_waitingUntil;
    }
    // While the watchdog still waits for an earlier deadline it wakes by itself and then
    // waits on for this one: evaluations in quick succession cost no wake-up each.
    if (wake)
        m_wake.notify_one();
}

bool EvaluationWatchdog::disarm()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_armed = false;
    return m_fired;
}

void EvaluationWatchdog::watch()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        if (!m_armed) {
            m_idle = true;
            m_wake.wait(lock);
            m_idle = false;
            continue;
        }
        m_waitingUntil = m_deadline;
        m_wake.wait_until(lock, m_waitingUntil);
        if (m_armed && !m_stopping && std::chrono::steady_clock::now() >= m_deadline) {
            m_armed = false;
            m_fired = true;
            m_timeout();
        }
    }
}

// Copyright (c) Vistrel developers
#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

/// Watches one evaluation at a time from a thread of its own: when an armed evaluation is not
/// disarmed within its time limit, the timeout action runs on the watchdog's thread (it must
/// be safe to call from there, such as `QJSEngine::setInterrupted`).
class EvaluationWatchdog
{
public:
    explicit EvaluationWatchdog(std::function<void()> timeout);
    ~EvaluationWatchdog();
    EvaluationWatchdog(const EvaluationWatchdog &) = delete;
    EvaluationWatchdog &operator=(const EvaluationWatchdog &) = delete;

    void arm(std::chrono::milliseconds limit);
    /// Ends the watch; true when the limit ran out first. After it returns the timeout action
    /// no longer runs for this evaluation.
    bool disarm();

private:
    void watch();

    std::function<void()> m_timeout;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::chrono::steady_clock::time_point m_deadline;
    std::chrono::steady_clock::time_point m_waitingUntil; ///< the deadline the thread waits for
    bool m_armed = false;
    bool m_fired = false;
    bool m_idle = false; ///< waiting without a deadline: an arm must wake it
    bool m_stopping = false;
    std::thread m_thread; ///< last: starts once the state above exists
};

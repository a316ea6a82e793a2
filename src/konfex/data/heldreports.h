// Copyright (c) Vistrel developers
#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace konfex {

/// Server reports that reach a window while it waits in a modal dialog of its own (a row's
/// properties dialog, an enrolment's progress): they are applied, in the order they came, once
/// the last such dialog has closed. A dialog's OK is then written into the rows it was opened
/// on and merged with the report as a typed edit, never taken as the values it opened with over
/// newer ones; and an enrolment knows whether the server stored what it sent before a report
/// is merged with the rows that sent it.
class HeldReports
{
    struct State
    {
        int waits = 0;
        bool ownerAlive = true;
        std::vector<std::function<void()>> held;
    };

public:
    /// Holds the reports for as long as it lives; the last one to go applies them. It may
    /// outlive the window (closed while its dialog ran): the reports then go with the window.
    class Wait
    {
    public:
        explicit Wait(HeldReports &reports)
            : m_state(reports.m_state)
        {
            ++m_state->waits;
        }
        ~Wait()
        {
            if (--m_state->waits == 0)
                applyHeld(m_state);
        }
        Wait(const Wait &) = delete;
        Wait &operator=(const Wait &) = delete;

    private:
        std::shared_ptr<State> m_state;
    };

    HeldReports() = default;
    ~HeldReports()
    {
        m_state->ownerAlive = false;
        m_state->held.clear();
    }
    HeldReports(const HeldReports &) = delete;
    HeldReports &operator=(const HeldReports &) = delete;

    bool isWaiting() const { return m_state->waits > 0; }

    /// True when the report was kept for later; false when the window applies it now.
    bool hold(std::function<void()> report)
    {
        if (m_state->waits == 0)
            return false;
        m_state->held.push_back(std::move(report));
        return true;
    }

private:
    static void applyHeld(const std::shared_ptr<State> &state)
    {
        // A report applied may open a dialog that holds what comes next, or close the window.
        while (state->ownerAlive && state->waits == 0 && !state->held.empty()) {
            const std::function<void()> report = std::move(state->held.front());
            state->held.erase(state->held.begin());
            report();
        }
    }

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace konfex

// Copyright (c) Vistrel developers
#pragma once
#include "alarmbench.h"
#include "core/clock.h"
#include "fakeserver.h"
#include "scriptedprompter.h"

#include <QDateTime>
#include <QPointer>

#include <initializer_list>
#include <memory>

/// What the tests of a window on the alarm bench hold from `init` to `cleanup`: a clock fixed
/// at a moment, a prompter, the bench and the window under test.
template <class Window, class Prompter = ScriptedPrompter>
class AlarmWindowTest
{
protected:
    /// Closes the window, then drops the bench, the prompter and the clock, in that order.
    void closeWindow()
    {
        delete m_window;
        m_window = nullptr;
        m_bench.reset();
        m_prompter.reset();
        m_clock.reset();
    }
    /// A new clock at `now`, prompter and bench; the server leaves the requests `unanswered`
    /// without answer. The link is not yet connected.
    void startBench(const QDateTime &now, std::initializer_list<quint16> unanswered = {})
    {
        m_clock = std::make_unique<FixedClock>(now);
        m_prompter = std::make_unique<Prompter>();
        m_bench = std::make_unique<AlarmBench>();
        for (const quint16 number : unanswered)
            m_bench->server.respondTo(
                number, [](const fake::ReceivedRequest &) { return QList<QByteArray>(); });
    }

    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<Prompter> m_prompter;
    std::unique_ptr<AlarmBench> m_bench;
    QPointer<Window> m_window; ///< an MDI area may own it
};

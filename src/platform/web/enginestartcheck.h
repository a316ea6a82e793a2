// Copyright (c) Vistrel developers
#pragma once
#include <QString>
#include <QStringList>

/// Finds out, before the web engine starts, whether it can start in this process. The engine
/// does not report these cases: it ends the whole program. A view that cannot have the engine
/// shows the reason instead.
class EngineStartCheck
{
public:
    /// What the engine's start depends on.
    struct Situation
    {
        bool runsAsRoot = false;
        /// QTWEBENGINE_DISABLE_SANDBOX is set (to any value, as the engine reads it).
        bool sandboxVariableSet = false;
        /// The switches the engine reads: QTWEBENGINE_CHROMIUM_FLAGS when set, otherwise the
        /// program's own arguments.
        QStringList engineSwitches;
    };

    /// The situation of this process.
    static Situation current();
    /// Why the engine cannot start in `situation`, for the operator; empty when it can.
    static QString problem(const Situation &situation);
    /// The problem of this process, found once.
    static QString problem();
};

// Copyright (c) Vistrel developers
#pragma once
#include <QObject>

/// The window that logs on, as the server link continues an accepted log-on on it once the
/// version check is over: it asks for the alarm priorities, applies the user's preferences and
/// opens the station tree, in that order. The main window implements it; the link finds it
/// with qobject_cast on the window the log-on answer names.
class LogOnSteps
{
public:
    virtual ~LogOnSteps() = default;

    virtual void RequestAlarmPrioDescription() = 0;
    virtual void setUserPreferences() = 0;
    virtual void OpenTreeview() = 0;
};

Q_DECLARE_INTERFACE(LogOnSteps, "vistrel.LogOnSteps")

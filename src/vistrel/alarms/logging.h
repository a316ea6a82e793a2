// Copyright (c) Vistrel developers
#pragma once
#include <QLoggingCategory>

/// The alarm list and its actions.
Q_DECLARE_LOGGING_CATEGORY(lcAlarmList)
/// The alarm bar of the main window.
Q_DECLARE_LOGGING_CATEGORY(lcAlarmBar)
/// The alarm priorities of a station and their stored lists.
Q_DECLARE_LOGGING_CATEGORY(lcAlarmPriorities)
/// The alarm suspension list and its dialog.
Q_DECLARE_LOGGING_CATEGORY(lcAlarmSuspension)
/// The alarm monitor and the active alarms of a station.
Q_DECLARE_LOGGING_CATEGORY(lcAlarmMonitor)

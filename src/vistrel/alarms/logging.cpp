// Copyright (c) Vistrel developers
#include "alarms/logging.h"

// Defines the alarm log categories; the QtWarningMsg threshold keeps debug and info messages off
// until a logging rule enables them.
Q_LOGGING_CATEGORY(lcAlarmList, "alarms.list", QtWarningMsg)
Q_LOGGING_CATEGORY(lcAlarmBar, "alarms.bar", QtWarningMsg)
Q_LOGGING_CATEGORY(lcAlarmPriorities, "alarms.priorities", QtWarningMsg)
Q_LOGGING_CATEGORY(lcAlarmSuspension, "alarms.suspension", QtWarningMsg)
Q_LOGGING_CATEGORY(lcAlarmMonitor, "alarms.monitor", QtWarningMsg)

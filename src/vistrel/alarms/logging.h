// Copyright (c) Vistrel developers
#pragma once
#include <QLoggingCategory>

/// The alarm list and its actions.
Q_DECLARE_LOGGING_CATEGORY(lcAlarmList)
/// The alarm bar of the main window.
Q_DECLARE_LOGGING_CATEGORY(lcAlarmBar)

// Copyright (c) Vistrel developers
#pragma once
#include <QLoggingCategory>

/// The configuration program's main window: start, log-on (never credentials), windows asked for.
Q_DECLARE_LOGGING_CATEGORY(lcKonfexShell)

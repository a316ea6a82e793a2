// Copyright (c) Vistrel developers
#include "shell/logging.h"

// Defines the shell's log categories, which let warnings and worse through by default; debug lines
// appear only when a logging rule enables them.
Q_LOGGING_CATEGORY(lcShell, "shell.window", QtWarningMsg)
Q_LOGGING_CATEGORY(lcShellSettings, "shell.settings", QtWarningMsg)
Q_LOGGING_CATEGORY(lcShellStart, "shell.start", QtWarningMsg)
Q_LOGGING_CATEGORY(lcShellWeb, "shell.web", QtWarningMsg)
Q_LOGGING_CATEGORY(lcShellModules, "shell.modules", QtWarningMsg)
Q_LOGGING_CATEGORY(lcShellSetpoints, "shell.setpoints", QtWarningMsg)

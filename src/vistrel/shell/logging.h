// Copyright (c) Vistrel developers
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcShell)
Q_DECLARE_LOGGING_CATEGORY(lcShellSettings)
/// Start and end of the program; its debug lines tell when the window is up.
Q_DECLARE_LOGGING_CATEGORY(lcShellStart)
/// Pages of outside services and the documents they hand out; never their addresses' queries.
Q_DECLARE_LOGGING_CATEGORY(lcShellWeb)
/// Module windows opened or missing, command keywords and what EXECUTE refused.
Q_DECLARE_LOGGING_CATEGORY(lcShellModules)
/// Setpoints: tags and refusals, never values.
Q_DECLARE_LOGGING_CATEGORY(lcShellSetpoints)

// Copyright (c) Vistrel developers
#pragma once
#include <QLoggingCategory>

/// Connections, log-ons and refusals of the demo server; never passwords.
Q_DECLARE_LOGGING_CATEGORY(lcDemo)

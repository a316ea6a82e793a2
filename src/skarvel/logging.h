// Copyright (c) Vistrel developers
#pragma once
#include <QLoggingCategory>

/// Requests to the host and the answers it gives.
Q_DECLARE_LOGGING_CATEGORY(lcDashboard)

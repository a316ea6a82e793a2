// Copyright (c) Vistrel developers
#include "logging.h"

Q_LOGGING_CATEGORY(lcDashboard, "skarvel.dashboard", QtWarningMsg)

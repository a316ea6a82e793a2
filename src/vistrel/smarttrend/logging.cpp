// Copyright (c) Vistrel developers
#include "smarttrend/logging.h"

Q_LOGGING_CATEGORY(lcSmartTrend, "smarttrend.view", QtWarningMsg)

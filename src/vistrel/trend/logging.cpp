// Copyright (c) Vistrel developers
#include "trend/logging.h"

Q_LOGGING_CATEGORY(lcTrend, "trend.records", QtWarningMsg)
Q_LOGGING_CATEGORY(lcTrendArea, "trend.area", QtWarningMsg)

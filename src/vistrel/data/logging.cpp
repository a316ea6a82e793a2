// Copyright (c) Vistrel developers
#include "data/logging.h"

// Defines the data layer's logging categories, which stay silent below warnings by default.
Q_LOGGING_CATEGORY(lcData, "data.store", QtWarningMsg)
Q_LOGGING_CATEGORY(lcDataCache, "data.cache", QtWarningMsg)
Q_LOGGING_CATEGORY(lcDataExpressions, "data.expressions", QtWarningMsg)

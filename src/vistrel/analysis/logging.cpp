// Copyright (c) Vistrel developers
#include "analysis/logging.h"

Q_LOGGING_CATEGORY(lcAnalysisPlayer, "analysis.player", QtWarningMsg)

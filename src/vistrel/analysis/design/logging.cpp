// Copyright (c) Vistrel developers
#include "analysis/design/logging.h"

Q_LOGGING_CATEGORY(lcAnalysisDesign, "analysisdesign.designer", QtWarningMsg)

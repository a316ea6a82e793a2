// Copyright (c) Vistrel developers
#include "quality/logging.h"

Q_LOGGING_CATEGORY(lcQualityValidation, "quality.validation", QtWarningMsg)
Q_LOGGING_CATEGORY(lcQualityBluePrint, "quality.blueprint", QtWarningMsg)

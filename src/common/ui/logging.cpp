// Copyright (c) Vistrel developers
#include "ui/logging.h"

Q_LOGGING_CATEGORY(lcUiHelp, "ui.help", QtWarningMsg)
Q_LOGGING_CATEGORY(lcUiUpdate, "ui.update", QtWarningMsg)

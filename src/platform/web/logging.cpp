// Copyright (c) Vistrel developers
#include "web/logging.h"

Q_LOGGING_CATEGORY(lcWeb, "web.view", QtWarningMsg)

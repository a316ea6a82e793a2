// Copyright (c) Vistrel developers
#include "link/logging.h"

Q_LOGGING_CATEGORY(lcLinkDispatch, "link.dispatch", QtWarningMsg)
Q_LOGGING_CATEGORY(lcLinkRegistry, "link.registry", QtWarningMsg)

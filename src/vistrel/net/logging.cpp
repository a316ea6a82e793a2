// Copyright (c) Vistrel developers
#include "net/logging.h"

Q_LOGGING_CATEGORY(lcNetClient, "net.client", QtWarningMsg)
Q_LOGGING_CATEGORY(lcNetDispatch, "net.dispatch", QtWarningMsg)

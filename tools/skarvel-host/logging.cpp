// Copyright (c) Vistrel developers
#include "logging.h"

Q_LOGGING_CATEGORY(lcSkarvelHost, "skarvelhost.reports", QtWarningMsg)

// Copyright (c) Vistrel developers
#include "net/logging.h"

Q_LOGGING_CATEGORY(lcKonfexLink, "konfex.link", QtWarningMsg)

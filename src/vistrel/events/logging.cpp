// Copyright (c) Vistrel developers
#include "events/logging.h"

Q_LOGGING_CATEGORY(lcEventList, "events.list", QtWarningMsg)

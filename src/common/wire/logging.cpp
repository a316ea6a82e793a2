// Copyright (c) Vistrel developers
#include "wire/logging.h"

Q_LOGGING_CATEGORY(lcWire, "wire.frame", QtWarningMsg)

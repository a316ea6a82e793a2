// Copyright (c) Vistrel developers
#include "maps/logging.h"

Q_LOGGING_CATEGORY(lcMapsWindow, "maps.window", QtWarningMsg)

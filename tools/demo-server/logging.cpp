// Copyright (c) Vistrel developers
#include "logging.h"

Q_LOGGING_CATEGORY(lcDemo, "demo.server", QtInfoMsg)

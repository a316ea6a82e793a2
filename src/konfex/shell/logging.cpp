// Copyright (c) Vistrel developers
#include "shell/logging.h"

Q_LOGGING_CATEGORY(lcKonfexShell, "konfex.shell", QtInfoMsg)

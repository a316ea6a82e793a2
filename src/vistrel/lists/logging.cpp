// Copyright (c) Vistrel developers
#include "lists/logging.h"

Q_LOGGING_CATEGORY(lcLists, "lists", QtWarningMsg)

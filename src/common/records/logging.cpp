// Copyright (c) Vistrel developers
#include "records/logging.h"

Q_LOGGING_CATEGORY(lcRecords, "records.codec", QtWarningMsg)

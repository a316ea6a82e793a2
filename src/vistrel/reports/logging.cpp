// Copyright (c) Vistrel developers
#include "reports/logging.h"

Q_LOGGING_CATEGORY(lcReportsPrint, "reports.print", QtWarningMsg)
Q_LOGGING_CATEGORY(lcReports, "reports.window", QtWarningMsg)

// Copyright (c) Vistrel developers
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcData)
Q_DECLARE_LOGGING_CATEGORY(lcDataCache)
Q_DECLARE_LOGGING_CATEGORY(lcDataExpressions)

// Copyright (c) Vistrel developers
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcUiHelp)
Q_DECLARE_LOGGING_CATEGORY(lcUiUpdate)

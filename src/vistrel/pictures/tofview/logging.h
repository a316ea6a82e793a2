// Copyright (c) Vistrel developers
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcTofParse)
Q_DECLARE_LOGGING_CATEGORY(lcTofWindow)

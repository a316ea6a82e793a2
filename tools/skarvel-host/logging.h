// Copyright (c) Vistrel developers
#pragma once
#include <QLoggingCategory>

/// The host's reading of the dashboard's requests and its answers.
Q_DECLARE_LOGGING_CATEGORY(lcSkarvelHost)

// Copyright (c) Vistrel developers
#pragma once
#include <QLoggingCategory>

/// The validation window and its corrections.
Q_DECLARE_LOGGING_CATEGORY(lcQualityValidation)
/// The expected-value (blueprint) overview and rule editor.
Q_DECLARE_LOGGING_CATEGORY(lcQualityBluePrint)

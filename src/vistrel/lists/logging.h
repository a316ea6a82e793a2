// Copyright (c) Vistrel developers
#pragma once
#include <QLoggingCategory>

/// What the paged lists share: filters, exports.
Q_DECLARE_LOGGING_CATEGORY(lcLists)

// Copyright (c) Vistrel developers
#pragma once
#include <QLoggingCategory>

/// The event list, its dialogs and its actions.
Q_DECLARE_LOGGING_CATEGORY(lcEventList)

// Copyright (c) Vistrel developers
#pragma once
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcStationTree)
/// The station panels, gadgets and status lists.
Q_DECLARE_LOGGING_CATEGORY(lcStationPanels)

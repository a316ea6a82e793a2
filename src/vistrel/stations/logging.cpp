// Copyright (c) Vistrel developers
#include "stations/logging.h"

Q_LOGGING_CATEGORY(lcStationTree, "stations.tree", QtWarningMsg)
Q_LOGGING_CATEGORY(lcStationPanels, "stations.panels", QtWarningMsg)

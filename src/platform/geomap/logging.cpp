// Copyright (c) Vistrel developers
#include "geomap/logging.h"

Q_LOGGING_CATEGORY(lcGeoMap, "geomap.map", QtInfoMsg)
Q_LOGGING_CATEGORY(lcGeoTiles, "geomap.tiles", QtInfoMsg)

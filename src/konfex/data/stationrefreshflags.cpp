// Copyright (c) Vistrel developers
#include "data/stationrefreshflags.h"

StationRefreshFlags *StationRefreshFlags::instance()
{
    // Never deleted: windows may ask while the program ends.
    static StationRefreshFlags *const flags = new StationRefreshFlags;
    return flags;
}

// Copyright (c) Vistrel developers
// A station of the store with the trends and meta tags the trend settings offer.
#pragma once
#include "data/dbmemory.h"
#include "data/stationentry.h"

#include "testtext.h"

namespace trendstation {

// The station's trend list: three trends and three meta tag entries (seven fields).
inline void addStation(DBMemory &store)
{
    StationEntry entry;
    entry.setNumber(s("12"));
    entry.setName(s("Gemaal Noord"));
    for (const char *trend :
         {"L12|Level|m|0|3|2", "F12|Flow|m3/h|0|500|0", "P1|Pump 1||||",
          "ALARM|Alarm level|m|0|3|2|1.80", "HIGH||m|0|3|2|2.5", "ZZ|Another meta|||||0.5"})
        entry.appendToSecondList(s(trend));
    store.setStation(s("12"), entry);
}

} // namespace trendstation

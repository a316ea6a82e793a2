// Copyright (c) Vistrel developers
#include "shell/workareawindows.h"

#include "shell/mainareahandler.h"

#include "data/dbmemory.h"
#include "stations/stationinfoformtab.h"
#include "stations/stationoverview.h"

namespace konfex {

// Gives the work area a pair of callbacks for each station window: the first builds it, the second
// puts current data into an existing one. Each refresh callback checks the widget's type first, so
// a window of another class is left alone.
void registerStationWindows(MainAreaHandler &workArea)
{
    workArea.setCreator(
        "StationOverview",
        {[](const WorkAreaWindowSource &from) -> QWidget * {
             return new StationOverview(from.mainWindow, from.dataStore->stations());
         },
         [](QWidget *window, const WorkAreaWindowSource &from) {
             if (auto *overview = qobject_cast<StationOverview *>(window))
                 overview->setStations(from.dataStore->stations());
         }});
    workArea.setCreator(
        "StationInfoFormTab",
        {[](const WorkAreaWindowSource &from) -> QWidget * {
             // The source may carry no station; the form then starts from a default record.
             return new StationInfoFormTab(from.station ? *from.station : StationRecord());
         },
         [](QWidget *window, const WorkAreaWindowSource &from) {
             // Without a station the form keeps what it shows instead of being blanked.
             if (auto *form = qobject_cast<StationInfoFormTab *>(window); form && from.station)
                 form->setStation(*from.station);
         }});
}

} // namespace konfex

// Copyright (c) Vistrel developers
// The station window (info type 6) in the work area.
#include "shell/workareawindows.h"

#include "shell/mainareahandler.h"

#include "stations/stationwidget.h"

namespace konfex {

void registerStationWidgetWindows(MainAreaHandler &workArea)
{
    workArea.setCreator("StationWidget", {[](const WorkAreaWindowSource &from) -> QWidget * {
                                              return new StationWidget(from.relay,
                                                                       from.dataStore,
                                                                       from.tcpClient, from.name);
                                          },
                                          nullptr});
}

} // namespace konfex

// Copyright (c) Vistrel developers
#include "shell/workareawindows.h"

#include "shell/mainareahandler.h"

#include "stations/stationconfigtab.h"

namespace konfex {

void registerTagWindows(MainAreaHandler &workArea)
{
    workArea.setCreator(
        "StationConfigTab",
        {[](const WorkAreaWindowSource &from) -> QWidget * {
             if (from.configuration)
                 return new StationConfigTab(*from.configuration, from.mainWindow, from.workArea);
             if (!from.station)
                 return nullptr;
             return new StationConfigTab(*from.station, from.tags, from.telegrams, from.relay,
                                         from.workArea);
         },
         [](QWidget *window, const WorkAreaWindowSource &from) {
             // Only a configuration of this very station refreshes it: in record mode the
             // store holds none, and an empty one would empty every table.
             auto *tabs = qobject_cast<StationConfigTab *>(window);
             if (tabs && from.configuration
                 && QString::number(from.configuration->id()) == window->objectName())
                 tabs->setStationConfiguration(*from.configuration);
         }});
}

} // namespace konfex

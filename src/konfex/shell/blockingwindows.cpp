// Copyright (c) Vistrel developers
// The alarm-blocking rules page of the work area.
#include "shell/workareawindows.h"

#include "shell/konfex.h"
#include "shell/mainareahandler.h"

#include "users/blokkeerwidget.h"

namespace konfex {

void registerBlockingWindows(MainAreaHandler &workArea)
{
    workArea.setCreator("BlokkeerWidget", {[](const WorkAreaWindowSource &from) -> QWidget * {
                                               const auto *main =
                                                   qobject_cast<const Konfex *>(from.mainWindow);
                                               return new BlokkeerWidget(
                                                   from.mainWindow, from.dataStore, from.tcpClient,
                                                   main ? main->compressie() : qint16(0));
                                           },
                                           nullptr});
}

} // namespace konfex

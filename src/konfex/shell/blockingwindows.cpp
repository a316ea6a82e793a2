// Copyright (c) Vistrel developers
// The alarm-blocking rules page of the work area.
#include "shell/workareawindows.h"

#include "shell/konfex.h"
#include "shell/mainareahandler.h"

#include "users/blokkeerwidget.h"

#include <QPointer>

namespace konfex {

void registerBlockingWindows(MainAreaHandler &workArea)
{
    const auto create = [](const WorkAreaWindowSource &from) -> QWidget * {
        const QPointer<Konfex> main = qobject_cast<Konfex *>(from.mainWindow);
        // The link of the log-on at hand, also for a page kept across log-ons.
        auto link = [main]() -> TcpClient * { return main ? main->tcpClient() : nullptr; };
        return new BlokkeerWidget(from.relay, from.dataStore, link,
                                  main ? main->compressie() : qint16(0));
    };
    workArea.setCreator("BlokkeerWidget", {create, nullptr});
}

} // namespace konfex

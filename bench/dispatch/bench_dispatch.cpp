// Copyright (c) Vistrel developers
// Measures what the answer dispatcher adds to bare field decoding: the same bytes go once
// through the dispatcher, delivered at once to a registered window, and once through a plain
// QDataStream loop that only decodes the fields. Prints both times and their ratio.
#include "link/responsedispatcher.h"
#include "net/tcpclient.h"

#include "dispatchcomparison.h"
#include "windowdouble.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    constexpr quint16 reportAnswer = 303;
    QCoreApplication app(argc, argv);

    QObject mainWindow;
    TcpClient client(nullptr, &mainWindow);
    WindowDouble window(nullptr);
    const qint16 widgetRef = client.registerWidget(&window);

    const std::vector<DispatchCase> cases = {
        {"small answers", 100000, 16, 3.0},
        {"1 MiB answers", 100, 1024 * 1024, 1.5},
    };
    const bool within =
        compareWithBareDecode(cases, reportAnswer, widgetRef, [&](QIODevice *device) {
            const int before = window.reportsReceived();
            ResponseDispatcher dispatcher(&client);
            dispatcher.readFrames(device);
            return qint64(window.reportsReceived() - before);
        });
    return within ? 0 : 1;
}

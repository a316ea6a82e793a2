// Copyright (c) Vistrel developers
// Measures what the configuration program's dispatcher adds to bare field decoding: the same
// bytes go once through the link's dispatcher, queued to a registered window and delivered from
// the event loop, and once through a plain QDataStream loop that only decodes the fields.
// Prints both times and their ratio.
#include "link/deliveryqueue.h"
#include "link/responsedispatcher.h"
#include "net/tcpclient.h"

#include "dispatchcomparison.h"

#include <QCoreApplication>

namespace {

/// The alarm-blocking window: takes the rules as they come.
class BlockingWindow : public QObject
{
    Q_OBJECT
public:
    qint64 received = 0;

public slots:
    void responseBlokkeer(qint16 iCompressie, const QByteArray &baData)
    {
        received += baData.size() + iCompressie;
    }
};

} // namespace

int main(int argc, char **argv)
{
    constexpr quint16 blockingRulesAnswer = 299;
    QCoreApplication app(argc, argv);

    // Port 0 on loopback: the link's own connection attempt fails and plays no part.
    konfex::TcpClient client(nullptr, 0, QStringLiteral("127.0.0.1"));
    BlockingWindow window;
    const qint16 widgetRef = client.registerWidget(&window);

    const std::vector<DispatchCase> cases = {
        {"small answers", 100000, 16, 3.0},
        {"1 MiB answers", 100, 1024 * 1024, 1.5},
    };
    const bool within =
        compareWithBareDecode(cases, blockingRulesAnswer, widgetRef, [&](QIODevice *device) {
            ResponseDispatcher dispatcher(&client);
            dispatcher.readFrames(device);
            // Every answer is queued; reading pauses for delivery after each megabyte and goes
            // on from the queue, so the queue is run until nothing waits.
            while (!client.deliveryQueue()->isEmpty())
                QCoreApplication::sendPostedEvents();
            return window.received;
        });
    return within ? 0 : 1;
}

#include "bench_konfexdispatch.moc"

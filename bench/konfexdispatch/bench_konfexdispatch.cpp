// Copyright (c) Vistrel developers
// Measures what the configuration program's dispatcher adds to bare field decoding: the same
// bytes go once through the link's dispatcher, queued to a registered window and delivered from
// the event loop, and once through a plain QDataStream loop that only decodes the fields.
// Prints both times and their ratio.
#include "link/deliveryqueue.h"
#include "net/tcpclient.h"

#include "dispatchcomparison.h"

#include <QCoreApplication>

namespace {

/// The alarm-blocking window: takes the rules as they come.
class BlockingWindow : public QObject
{
    Q_OBJECT
public:
    qint64 answers = 0;

public slots:
    void responseBlokkeer(qint16, const QByteArray &) { ++answers; }
};

/// The link, read as its socket's readyRead would read it: reading that pauses for delivery goes
/// on through the link's own dispatcher, which holds what it has already read.
class Client : public konfex::TcpClient
{
public:
    using konfex::TcpClient::readAnswers;
    using konfex::TcpClient::TcpClient;
};

} // namespace

int main(int argc, char **argv)
{
    constexpr quint16 blockingRulesAnswer = 299;
    QCoreApplication app(argc, argv);

    // Port 0 on loopback: the link's own connection attempt fails and plays no part.
    Client client(nullptr, 0, QStringLiteral("127.0.0.1"));
    BlockingWindow window;
    const qint16 widgetRef = client.registerWidget(&window);

    const std::vector<DispatchCase> cases = {
        {"small answers", 100000, 16, 3.0},
        {"1 MiB answers", 100, 1024 * 1024, 1.5},
    };
    const bool within =
        compareWithBareDecode(cases, blockingRulesAnswer, widgetRef, [&](QIODevice *device) {
            const qint64 before = window.answers;
            client.readAnswers(device);
            // Every answer is queued; reading pauses for delivery after 256 answers or a megabyte
            // and goes on from the queue, so the queue is run until nothing waits.
            while (!client.deliveryQueue()->isEmpty())
                QCoreApplication::sendPostedEvents();
            return window.answers - before;
        });
    return within ? 0 : 1;
}

#include "bench_konfexdispatch.moc"

// Copyright (c) Vistrel developers
// Measures what the answer dispatcher adds to bare field decoding: the same bytes go once
// through the dispatcher, delivered at once to a registered window, and once through a plain
// QDataStream loop that only decodes the fields. Prints both times and their ratio.
#include "net/responsedispatcher.h"
#include "net/tcpclient.h"
#include "wire/framewriter.h"

#include "besttime.h"
#include "windowdouble.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QTextStream>

namespace {

constexpr quint16 reportAnswer = 303;
constexpr int rounds = 7;

struct Case
{
    const char *name;
    int frames;
    int payloadSize;
    double allowedRatio;
};

QByteArray buildStream(qint16 widgetRef, const Case &benchCase)
{
    const QByteArray payload(benchCase.payloadSize, 'p');
    const QByteArray frame = wire::FrameWriter::frame(reportAnswer, widgetRef, qint16(0), payload);
    QByteArray stream;
    stream.reserve(frame.size() * benchCase.frames);
    for (int i = 0; i < benchCase.frames; ++i)
        stream += frame;
    return stream;
}

// The floor: decode every field of every frame, deliver nothing.
qint64 bareDecode(const QByteArray &stream)
{
    QBuffer buffer;
    buffer.setData(stream);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    in.setVersion(7);
    qint64 checksum = 0;
    while (!in.atEnd()) {
        qint64 length = 0;
        quint16 number = 0;
        qint16 widgetRef = 0;
        qint16 compression = 0;
        QByteArray payload;
        in >> length >> number >> widgetRef >> compression >> payload;
        checksum += payload.size() + number;
    }
    return checksum;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    QObject mainWindow;
    TcpClient client(nullptr, &mainWindow);
    WindowDouble window(nullptr);
    const qint16 widgetRef = client.registerWidget(&window);

    const Case cases[] = {
        {"small answers", 100000, 16, 3.0},
        {"1 MiB answers", 100, 1024 * 1024, 1.5},
    };
    bool allWithin = true;
    for (const Case &benchCase : cases) {
        const QByteArray stream = buildStream(widgetRef, benchCase);
        qint64 sink = 0;
        const double bare = bestTimeMs(rounds, [&] { sink += bareDecode(stream); });
        const double dispatched = bestTimeMs(rounds, [&] {
            QBuffer buffer;
            buffer.setData(stream);
            buffer.open(QIODevice::ReadOnly);
            ResponseDispatcher dispatcher(&client);
            dispatcher.readFrames(&buffer);
            sink += window.lastPayload().size();
        });
        const double ratio = dispatched / bare;
        const bool within = ratio <= benchCase.allowedRatio;
        allWithin = allWithin && within;
        out << benchCase.name << " (" << benchCase.frames << " frames): dispatcher "
            << QString::number(dispatched, 'f', 2) << " ms, bare decode "
            << QString::number(bare, 'f', 2) << " ms, ratio " << QString::number(ratio, 'f', 2)
            << " (allowed " << benchCase.allowedRatio << ") " << (within ? "ok" : "OVER") << "  ["
            << sink % 10 << "]\n";
    }
    return allWithin ? 0 : 1;
}

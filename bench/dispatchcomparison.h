// Copyright (c) Vistrel developers
#pragma once
#include "besttime.h"
#include "verdict.h"
#include "wire/framewriter.h"

#include <QBuffer>
#include <QDataStream>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

/// One case of a dispatcher benchmark: `frames` answers of one number, each carrying a widget
/// reference, a compression flag of 0 and a payload of `payloadSize` bytes.
struct DispatchCase
{
    const char *name;
    int frames;
    int payloadSize;
    double allowedRatio;
};

inline QByteArray repeatedFrames(quint16 number, qint16 widgetRef, const DispatchCase &benchCase)
{
    const QByteArray payload(benchCase.payloadSize, 'p');
    const QByteArray frame = wire::FrameWriter::frame(number, widgetRef, qint16(0), payload);
    QByteArray stream;
    stream.reserve(frame.size() * benchCase.frames);
    for (int i = 0; i < benchCase.frames; ++i)
        stream += frame;
    return stream;
}

/// The floor: decode every field of every frame, deliver nothing.
inline qint64 bareDecode(const QByteArray &stream)
{
    QBuffer buffer;
    buffer.setData(stream);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    in.setVersion(QDataStream::Qt_4_0);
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

/// Times `dispatch` (which reads the stream from the device and returns how many answers it
/// delivered) against the bare decode of the same stream, for each case; prints both times
/// and their ratio. True when every answer was delivered and every ratio stays within its case's
/// allowance.
inline bool compareWithBareDecode(const std::vector<DispatchCase> &cases, quint16 number,
                                  qint16 widgetRef,
                                  const std::function<qint64(QIODevice *)> &dispatch)
{
    constexpr int rounds = 15;
    QTextStream out(stdout);
    bool allWithin = true;
    for (const DispatchCase &benchCase : cases) {
        const QByteArray stream = repeatedFrames(number, widgetRef, benchCase);
        qint64 sink = 0;
        bool readToTheEnd = true;
        const auto decodeBare = [&] { sink += bareDecode(stream); };
        const auto decodeDispatched = [&] {
            QBuffer buffer;
            buffer.setData(stream);
            buffer.open(QIODevice::ReadOnly);
            const qint64 delivered = dispatch(&buffer);
            // A dispatcher that left frames unread, in the device or in its own buffer, would
            // look fast for doing less.
            readToTheEnd = readToTheEnd && buffer.atEnd() && delivered == benchCase.frames;
        };
        double bare = std::numeric_limits<double>::max();
        double dispatched = bare;
        // Round by round in turn, so that a busy spell of the machine meets both sides alike.
        for (int round = 0; round < rounds; ++round) {
            bare = std::min(bare, bestTimeMs(1, decodeBare));
            dispatched = std::min(dispatched, bestTimeMs(1, decodeDispatched));
        }
        const double ratio = dispatched / bare;
        const bool within = readToTheEnd && ratio <= benchCase.allowedRatio;
        out << benchCase.name << " (" << benchCase.frames << " frames): dispatcher "
            << QString::number(dispatched, 'f', 2) << " ms, bare decode "
            << QString::number(bare, 'f', 2) << " ms, ratio " << QString::number(ratio, 'f', 2)
            << " (allowed " << benchCase.allowedRatio << ") "
            << (!readToTheEnd ? "NOT READ TO THE END" : within ? "ok" : "OVER") << "  ["
            << sink % 10 << "]\n";
        out.flush();
        const bool ratioWithin =
            verdict(QStringLiteral("%1 / bare decode").arg(QString::fromLatin1(benchCase.name)),
                    ratio, "<=", benchCase.allowedRatio) == 0;
        allWithin = allWithin && readToTheEnd && ratioWithin;
    }
    return allWithin;
}

// Copyright (c) Vistrel developers
// The demo server's answers to the configuration program's alarm-blocking page: the rules (298)
// and their saves (300). The rule dialog's tag lists are the station tag lists (120).
#include "demoserver.h"

#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

using fake::ReceivedRequest;
using wire::FrameWriter;

void DemoServer::answerKonfexBlocking()
{
    answerLoggedOn(298, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{packedAnswer(299, request, m_konfexBlocking.rules())};
    });
    answerLoggedOn(300, [this](const ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 level = reader.readInt16();
        bool unpacked = false;
        const QByteArray text = wire::unpackPayload(level, reader.readByteArray(),
                                                    wire::defaultUncompressLimit, &unpacked);
        constexpr qint16 saved = 1;
        constexpr qint16 messageError = -3;
        const bool ok = unpacked && m_konfexBlocking.save(text);
        return QList<QByteArray>{FrameWriter::frame(301, reference, ok ? saved : messageError)};
    });
}

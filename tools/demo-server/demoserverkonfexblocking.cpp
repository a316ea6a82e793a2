// Copyright (c) Vistrel developers
// The demo server's answers to the configuration program's alarm-blocking page: the rules (298)
// and their saves (300). The rule dialog's tag lists are the station tag lists (120).
#include "demoserver.h"
#include "demoshared.h"

#include "wire/framewriter.h"

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

void DemoServer::answerKonfexBlocking()
{
    answerLoggedOn(298, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{packedAnswer(299, request, m_konfexBlocking.rules())};
    });
    answerLoggedOn(300, [this](const ReceivedRequest &request) {
        const PackedSave save = readPackedSave(request);
        const bool ok = save.unpacked && m_konfexBlocking.save(save.payload);
        return QList<QByteArray>{FrameWriter::frame(
            301, save.reference, ok ? demoshared::saveKept : demoshared::saveRefused)};
    });
}

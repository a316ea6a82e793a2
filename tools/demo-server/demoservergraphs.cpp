// Copyright (c) Vistrel developers
// The demo server's answers for saved graphs: loading (144 → 131), saving (142 → 143) and
// deleting from the station tree (146, no answer).
#include "demoserver.h"

#include "logging.h"
#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

// Registers handlers by request number that keep graph texts in m_graphs under their names. A load
// packs the held text with the compression the request asked for and repeats its reference and
// name, so the client can match the answer. A save answers 1 or 0, and 146 returns an empty list,
// so no frame goes back.
void DemoServer::answerGraphs()
{
    answerLoggedOn(144, [this](const ReceivedRequest &request) {
        const NamedText asked = readNamedText(request, false);
        return QList<QByteArray>{
            FrameWriter::frame(131, asked.reference, asked.compression, asked.name,
                               packedFor(asked.compression, m_graphs.text(asked.name)))};
    });
    answerLoggedOn(142, [this](const ReceivedRequest &request) {
        const NamedText save = readNamedText(request, true);
        // The unpacking result is tested first, so a payload that failed to unpack never reaches
        // the store.
        const bool kept = save.unpacked && m_graphs.store(save.name, save.text);
        qCInfo(lcDemo) << "graph" << save.name << (kept ? "saved" : "refused");
        return QList<QByteArray>{
            FrameWriter::frame(143, save.reference, save.name, qint16(kept ? 1 : 0))};
    });
    answerLoggedOn(146, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        reader.readInt16();
        const QString name = reader.readString();
        qCInfo(lcDemo) << "graph" << name << (m_graphs.remove(name) ? "deleted" : "not kept");
        return QList<QByteArray>();
    });
}

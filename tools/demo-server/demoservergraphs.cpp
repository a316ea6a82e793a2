// Copyright (c) Vistrel developers
// The demo server's answers for saved graphs: loading (144 → 131), saving (142 → 143) and
// deleting from the station tree (146, no answer).
#include "demoserver.h"

#include "logging.h"
#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

using fake::ReceivedRequest;
using wire::FrameWriter;

void DemoServer::answerGraphs()
{
    answerLoggedOn(144, [this](const ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const QString name = reader.readString();
        const qint16 compression = reader.readInt16();
        return QList<QByteArray>{FrameWriter::frame(131, reference, compression, name,
                                                    packedFor(compression, m_graphs.text(name)))};
    });
    answerLoggedOn(142, [this](const ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const QString name = reader.readString();
        const qint16 compression = reader.readInt16();
        bool unpacked = false;
        const QByteArray text = wire::unpackPayload(compression, reader.readByteArray(),
                                                    wire::defaultUncompressLimit, &unpacked);
        const bool kept = unpacked && m_graphs.store(name, text);
        qCInfo(lcDemo) << "graph" << name << (kept ? "saved" : "refused");
        return QList<QByteArray>{FrameWriter::frame(143, reference, name, qint16(kept ? 1 : 0))};
    });
    answerLoggedOn(146, [this](const ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        reader.readInt16();
        const QString name = reader.readString();
        qCInfo(lcDemo) << "graph" << name << (m_graphs.remove(name) ? "deleted" : "not kept");
        return QList<QByteArray>();
    });
}

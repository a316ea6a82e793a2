// Copyright (c) Vistrel developers
// The demo server's answers to the configuration program's settings of the server programs:
// parameter lists (190 → 191, 192 kept without an answer) and automatic reports (239 → 240,
// 241 → 242).
#include "demoserver.h"
#include "demoshared.h"

#include "logging.h"
#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

void DemoServer::answerKonfexSettings()
{
    answerLoggedOn(190, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 compression = reader.readInt16();
        const QString program = reader.readString();
        return QList<QByteArray>{FrameWriter::frame(
            191, reference, compression,
            packedFor(compression, m_konfexSettings.programList(program)), program)};
    });
    answerLoggedOn(192, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        reader.readInt16();
        const qint16 compression = reader.readInt16();
        bool unpacked = false;
        const QByteArray text = wire::unpackPayload(compression, reader.readByteArray(),
                                                    wire::defaultUncompressLimit, &unpacked);
        const QString program = reader.readString();
        const bool kept = unpacked && m_konfexSettings.updateProgramList(program, text);
        qCInfo(lcDemo) << "settings of" << program << (kept ? "kept" : "refused");
        return QList<QByteArray>(); // nothing answers 192
    });
    answerLoggedOn(239, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{packedAnswer(240, request, m_reports.autoReports())};
    });
    // The operator display saves one report's entry with 241 as well; the configuration
    // program saves the changed entries of its page. Both into the one list.
    answerLoggedOn(241, [this](const ReceivedRequest &request) {
        const PackedSave save = readPackedSave(request);
        const bool kept = save.unpacked && m_reports.saveAutoReports(save.payload);
        return QList<QByteArray>{FrameWriter::frame(
            242, save.reference, kept ? demoshared::saveKept : demoshared::saveRefused)};
    });
}

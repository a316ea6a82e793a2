// Copyright (c) Vistrel developers
// The demo server's answers to the configuration program's station requests: a station's
// telegrams and tags for its configuration tabs.
#include "demoserver.h"

#include "wire/framereader.h"
#include "wire/framewriter.h"

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

namespace {

/// The telegram list of a demo station: a header line, then start, length and when.
QByteArray demoTelegrams()
{
    return QByteArrayLiteral("START,LENGTH,WHEN\n0,16,CYCLIC\n16,8,ON CHANGE\n24,4,HOURLY\n");
}

} // namespace

void DemoServer::answerKonfexStationData()
{
    // 120 and 121 carry the widget reference, the compression flag and the station.
    answerLoggedOn(121, [](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 compression = reader.readInt16();
        const quint16 station = reader.readUInt16();
        return QList<QByteArray>{FrameWriter::frame(121, reference, station, compression,
                                                    packedFor(compression, demoTelegrams()))};
    });
    answerLoggedOn(120, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 compression = reader.readInt16();
        const quint16 station = reader.readUInt16();
        return QList<QByteArray>{FrameWriter::frame(
            120, reference, station, compression,
            packedFor(compression, m_konfexTags.tagLines(station)))};
    });
}

// Copyright (c) Vistrel developers
// The demo server's answer to a tag list enrolment of the configuration program.
#include "demoserver.h"

#include "core/clock.h"
#include "demostationchanges.h"
#include "logging.h"
#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

void DemoServer::answerKonfexTags()
{
    // 161: reference, station, force flag, compression and the CSV lines; no answer of its own,
    // the status reports (193) follow.
    answerLoggedOn(161, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 station = reader.readInt16();
        reader.readUInt16();
        const qint16 compression = reader.readInt16();
        bool unpacked = false;
        const QByteArray csv = wire::unpackPayload(compression, reader.readByteArray(),
                                                   wire::defaultUncompressLimit, &unpacked);
        QList<QByteArray> frames;
        if (!unpacked || station <= 0)
            return frames;
        const QByteArray before = m_konfexTags.tagLines(quint16(station));
        const QList<QByteArray> statuses =
            m_konfexTags.enrol(quint16(station), csv, Clock::instance().now());
        qCInfo(lcDemo).noquote() << QStringLiteral("tags of station %1 stored: %2")
                                        .arg(station)
                                        .arg(demostationchanges::ofTagLines(
                                            before, m_konfexTags.tagLines(quint16(station))));
        for (const QByteArray &status : statuses)
            frames << FrameWriter::frame(193, reference, compression,
                                         packedFor(compression, status));
        return frames;
    });
}

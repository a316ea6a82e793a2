// Copyright (c) Vistrel developers
// The demo server's answers to the analysis designer: analyses saved and removed.
#include "demoserver.h"

#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

// Applies the designer's saves and removals to m_savedAnalyses, the same store from which
// answerAnalyses() lists and loads, so either change shows in the next request there. Both rules
// unpack the payload at the level the request names before the store sees it.
void DemoServer::answerAnalysisDesign()
{
    answerLoggedOn(260, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        reader.readUInt16(); // the user: every demo user may save
        const QString fileName = reader.readString();
        const qint16 compression = reader.readInt16();
        const QByteArray text = wire::unpackPayload(compression, reader.readByteArray());
        // The save runs while the frame is built, and its result becomes the last field of the
        // answer.
        return QList<QByteArray>{
            FrameWriter::frame(261, reference, fileName, m_savedAnalyses.save(fileName, text))};
    });
    answerLoggedOn(268, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        // The user id is unused, but reading it moves the reader on to the level.
        reader.readUInt16();
        const qint16 compression = reader.readInt16();
        // Empty parts are dropped, so "A||B|" removes A and B, and an empty payload removes
        // nothing by name.
        const QStringList names = QString::fromLatin1(
            wire::unpackPayload(compression, reader.readByteArray())).split(QLatin1Char('|'),
                                                                            Qt::SkipEmptyParts);
        // The answer carries what remove() returns rather than the names asked for, packed at the
        // request's own level.
        const QByteArray records = m_savedAnalyses.remove(names).toLatin1();
        return QList<QByteArray>{
            FrameWriter::frame(269, reference, compression, packedFor(compression, records))};
    });
}

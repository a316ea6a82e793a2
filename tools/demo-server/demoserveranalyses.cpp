// Copyright (c) Vistrel developers
// The demo server's answers to the analysis tool: its object names, the analyses and their
// pictures, the end markers of file batches, the history and the alarms of a period.
#include "demoanalyses.h"
#include "demoserver.h"
#include "demostationmap.h"

#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

void DemoServer::answerAnalyses()
{
    // The demo's analyses join the designer's store: the player lists and plays what the
    // designer saves, and an analysis removed there is gone for both.
    QStringList pictures;
    for (const QString &name : QString::fromLatin1(m_analyses.names()).split(QLatin1Char('|'))) {
        if (DemoSavedAnalyses::isStored(name))
            m_savedAnalyses.save(name, m_analyses.file(name));
        else
            pictures.append(name);
    }
    answerLoggedOn(264, [this, pictures](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        reader.readInt16(); // what: both kinds list the same names
        const qint16 compression = reader.readInt16();
        const QByteArray names =
            (m_savedAnalyses.names() + pictures).join(QLatin1Char('|')).toLatin1();
        return QList<QByteArray>{
            FrameWriter::frame(265, reference, compression, packedFor(compression, names))};
    });
    answerLoggedOn(216, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 compression = reader.readInt16();
        const QString name = reader.readString();
        const bool stored = DemoSavedAnalyses::isStored(name);
        QByteArray bytes = stored ? m_savedAnalyses.file(name) : m_analyses.file(name);
        if (bytes.isEmpty())
            bytes = demostationmap::files().value(name.toUpper());
        if (bytes.isEmpty())
            bytes = m_pictures.file(name);
        return QList<QByteArray>{FrameWriter::frame(
            217, reference, compression, name,
            bytes.isEmpty() ? bytes : packedFor(compression, bytes))};
    });
    answerLoggedOn(266, [](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        return QList<QByteArray>{FrameWriter::frame(266, reference, reader.readString())};
    });
    // One answer per tag; the end marker (215) that follows closes the batch.
    answerLoggedOn(218, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 compression = reader.readInt16();
        const QByteArray asked = wire::unpackPayload(compression, reader.readByteArray());
        QList<QByteArray> frames;
        for (const QByteArray &answer : DemoAnalyses::history(m_trends, asked))
            frames.append(FrameWriter::frame(110, reference, compression,
                                             packedFor(compression, answer)));
        return frames;
    });
    answerLoggedOn(325, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{packedAnswer(326, request, [this](DemoRequestReader &filter) {
            return DemoAnalyses::alarms(m_alarms.log(), filter.readStringList());
        })};
    });
}

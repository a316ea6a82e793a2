// Copyright (c) Vistrel developers
// The demo server's answers to the configuration program's enrolments in XML configuration
// mode: template files, and the configuration actions with their progress and reports.
#include "demokonfex.h"
#include "demoserver.h"
#include "logging.h"

#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

// Answers template file requests, which touch no server state, and runs enrolments against
// m_xmlStations. An enrolment is carried out in full before its first frame is built, so the
// progress frames describe finished work. One request then yields a series of frames: the work
// list, the status list, a closing summary, and one notice for each stored or deleted station.
void DemoServer::answerKonfexXmlEnrolment()
{
    answerLoggedOn(377, [](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 compression = reader.readInt16();
        const QString name = reader.readString();
        return QList<QByteArray>{
            FrameWriter::frame(378, reference, compression, name,
                               packedFor(compression, demokonfex::templateFile(name)))};
    });
    answerLoggedOn(373, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const QStringList actions = reader.readStringList();
        const qint16 compression = reader.readInt16();
        const QByteArray xml = wire::unpackPayload(compression, reader.readByteArray());
        // The result holds both the texts for the reports and the ids of the changed stations. The
        // frames below are built from it, and stationsXml must run after this call to give the
        // stations as enrolled.
        const DemoKonfexXmlStations::Enrolment done = m_xmlStations.enrol(actions, xml);
        for (const QString &note : done.notes)
            qCInfo(lcDemo).noquote() << note;
        constexpr qint16 stepReport = 1;
        constexpr qint16 finished = 0;
        constexpr qint16 deleted = 1;
        // Frame 376 goes out twice: with stepReport (1) it carries the packed status list and no
        // text, with finished (0) it carries the summary text and an empty payload.
        QList<QByteArray> answers{
            FrameWriter::frame(375, reference, qint16(0), done.todo),
            FrameWriter::frame(376, reference, stepReport, QString(), compression,
                               packedFor(compression, done.statusList)),
            FrameWriter::frame(376, reference, finished,
                               QStringLiteral("Enrolment done: %1 stored, %2 deleted")
                                   .arg(done.stored.size())
                                   .arg(done.deleted.size()),
                               qint16(0), QByteArray())};
        // These notices carry m_konfexTreeRef instead of the reference of this request. Each holds
        // a single station, so two stored and one deleted station give 3 + 2 + 1 = 6 frames in
        // all.
        for (int id : done.stored)
            answers << FrameWriter::frame(379, m_konfexTreeRef, compression,
                                          packedFor(compression, m_xmlStations.stationsXml({id})));
        for (int id : done.deleted)
            answers << FrameWriter::frame(380, m_konfexTreeRef, quint16(id), deleted);
        return answers;
    });
}

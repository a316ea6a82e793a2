// Copyright (c) Vistrel developers
// The demo server's answers to the alarm windows of the operator display.
#include "demoserver.h"

#include "logging.h"
#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

void DemoServer::answerAlarms()
{
    answerLoggedOn(286, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{
            packedKeyedAnswer(287, request, [this](qint16, DemoRequestReader &filter) {
                return m_alarms.page(filter.readStringList());
            })};
    });
    answerLoggedOn(369, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{packedAnswer(370, request, [this](DemoRequestReader &rest) {
            rest.readUInt16(); // the user id: every user sees the one register's summary
            return m_alarms.barSummary();
        })};
    });
    answerLoggedOn(276, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        reader.readInt16();  // the widget reference
        reader.readUInt16(); // the user id
        const qint16 compression = qint16(reader.readUInt16());
        const QByteArray references = wire::unpackPayload(compression, reader.readByteArray());
        qCInfo(lcDemo) << "deleting alarms";
        pushChanges(m_alarms.remove(QString::fromLatin1(references)));
        return QList<QByteArray>();
    });
}

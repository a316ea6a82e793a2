// Copyright (c) Vistrel developers
// The demo server's answers to the trend windows of the operator display.
#include "demoserver.h"

#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

void DemoServer::answerTrends()
{
    answerLoggedOn(323, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{packedAnswer(324, request, [this](DemoRequestReader &rest) {
            rest.readUInt16(); // the user id: every user sees the demo's trend lists
            return m_trends.trendLists();
        })};
    });
    answerLoggedOn(292, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{
            packedKeyedAnswer(293, request, [this](qint16, DemoRequestReader &filter) {
                return m_trends.trendData(filter.readStringList());
            })};
    });
    answerLoggedOn(363, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{packedAnswer(364, request, [this](DemoRequestReader &filter) {
            return m_trends.validationData(filter.readStringList(), [this](const QString &trend) {
                return m_quality.limits(trend);
            });
        })};
    });
    // Answered after the data answers before it, which went out at once.
    answerLoggedOn(215, [](const ReceivedRequest &request) {
        return QList<QByteArray>{FrameWriter::frame(215, request.reader().readInt16())};
    });
    answerLoggedOn(365, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 compression = reader.readInt16();
        const bool kept =
            m_trends.storeComments(wire::unpackPayload(compression, reader.readByteArray()));
        return QList<QByteArray>{FrameWriter::frame(
            366, reference, kept ? QStringLiteral("Comment saved") : QStringLiteral("Data error"),
            qint16(kept ? 1 : -1))};
    });
}

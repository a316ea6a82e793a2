// Copyright (c) Vistrel developers
// The demo server's answers to the event list of the operator display.
#include "demoserver.h"

#include "logging.h"
#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

// Answers the event list from m_events: pages, comments, user events and categories. Incoming
// texts are unpacked and read as Latin-1 before they reach the log, and outgoing pages and
// categories are packed at the level the request names. User events also need m_userAccounts,
// which turns the sender's id into a name.
void DemoServer::answerEvents()
{
    answerLoggedOn(282, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{
            packedKeyedAnswer(283, request, [this](qint16, DemoRequestReader &filter) {
                // The key is repeated in the answer by the helper but does not affect the page;
                // the filter list alone decides it.
                return m_events.page(filter.readStringList());
            })};
    });
    answerLoggedOn(211, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const QString recordId = reader.readString();
        reader.readString(); // the month: the demo log is one table
        const qint16 compression = reader.readInt16();
        const QByteArray comment = wire::unpackPayload(compression, reader.readByteArray());
        const bool kept = m_events.setComment(recordId, QString::fromLatin1(comment));
        // Here 0 reports success and 1 that the comment was not kept, the reverse of a true/false
        // flag.
        return QList<QByteArray>{
            FrameWriter::frame(212, reference, recordId, qint16(kept ? 0 : 1))};
    });
    answerLoggedOn(272, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const quint16 userId = reader.readUInt16();
        const QString date = reader.readString();
        const qint16 compression = reader.readInt16();
        // The packed bytes are kept as well as the unpacked text, because the answer returns them
        // unchanged under the same level, with no second packing.
        const QByteArray payload = reader.readByteArray();
        const QString text = QString::fromLatin1(wire::unpackPayload(compression, payload));
        // The log supplies the record id, which the answer needs since the request carries none.
        const QString recordId = m_events.addUserEvent(m_userAccounts.nameOf(userId), date, text);
        qCInfo(lcDemo) << "user event" << recordId;
        return QList<QByteArray>{
            FrameWriter::frame(273, reference, recordId, date, compression, payload)};
    });
    answerLoggedOn(349, [this](const ReceivedRequest &request) {
        // Nothing after the level matters here, so the categories are passed as ready text instead
        // of a function that reads the rest.
        return QList<QByteArray>{packedAnswer(350, request, m_events.categories())};
    });
    answerLoggedOn(351, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 compression = reader.readInt16();
        m_events.saveCategories(
            QString::fromLatin1(wire::unpackPayload(compression, reader.readByteArray())));
        // The acknowledgement is the constant 1, unlike answer 212, where 0 stands for success.
        return QList<QByteArray>{FrameWriter::frame(352, reference, qint16(1))};
    });
}

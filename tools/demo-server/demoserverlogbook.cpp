// Copyright (c) Vistrel developers
// The demo server's answers to the older event list and the logbook window.
#include "demoserver.h"

#include "logging.h"
#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

// Lets the display list events, and list, save and delete logbook entries, all against m_logbook.
// List requests name a period by two texts that go to the log as they came, with no parsing here.
// Saving and deleting answer with the status the log returns and repeat the entry's key, so the
// answer names the entry it is about. Only the older event list sends its content unpacked.
void DemoServer::answerLogbook()
{
    // The answer has the same number as the request, 108. The request has no compression field,
    // and the events go back as the log gives them.
    answerLoggedOn(108, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const QString start = reader.readString();
        const QString end = reader.readString();
        return QList<QByteArray>{
            FrameWriter::frame(108, reference, qint16(0), m_logbook.events(start, end))};
    });
    answerLoggedOn(249, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        reader.readUInt16(); // the user
        const QString start = reader.readString();
        const QString end = reader.readString();
        // The compression stands behind the period here, so both texts have to be read first even
        // though the answer puts the compression in front of the entries.
        const qint16 compression = reader.readInt16();
        return QList<QByteArray>{
            FrameWriter::frame(250, reference, qint16(1), compression,
                               packedFor(compression, m_logbook.entries(start, end)))};
    });
    answerLoggedOn(251, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        reader.readUInt16(); // the user
        const QString entry = reader.readString();
        reader.readString(); // the month: the demo log is one table
        const quint16 action = reader.readUInt16();
        const qint16 compression = reader.readInt16();
        // The packed bytes are kept because the answer returns them unchanged along with their
        // compression. Just the log needs the unpacked text, so nothing is packed again.
        const QByteArray payload = reader.readByteArray();
        const QString text = QString::fromLatin1(wire::unpackPayload(compression, payload));
        const qint16 status = m_logbook.saveEntry(entry, action, text);
        qCInfo(lcDemo) << "logbook entry" << entry << "action" << action << "status" << status;
        return QList<QByteArray>{
            FrameWriter::frame(252, reference, entry, status, action, compression, payload)};
    });
    answerLoggedOn(253, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        reader.readUInt16(); // the user
        const QString entry = reader.readString();
        // The month is read only to be repeated in the answer; the deletion goes by the entry key
        // alone.
        const QString month = reader.readString();
        const qint16 status = m_logbook.deleteEntry(entry);
        qCInfo(lcDemo) << "logbook entry" << entry << "deleted, status" << status;
        return QList<QByteArray>{FrameWriter::frame(254, reference, entry, month, status)};
    });
    // packedAnswer gets the whole request and builds the finished frame, so this handler reads no
    // fields itself.
    answerLoggedOn(274, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{packedAnswer(275, request, m_logbook.categories())};
    });
}

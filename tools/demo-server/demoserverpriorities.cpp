// Copyright (c) Vistrel developers
// The demo server's answers to the alarm priorities window and the alarm suspension list.
#include "demoserver.h"

#include "logging.h"
#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

// Passes the requests of the alarm priorities window and the suspension list on to m_points, which
// holds the data behind them all. Priorities are fetched by 194 and sent back by 196. Named lists
// belong to a station: 333 gives their names, 335 one list, and 337 stores one without an answer.
// Suspensions are read by 245 and changed by 247, whose answer is whatever text the change
// returns.
void DemoServer::answerAlarmPoints()
{
    answerLoggedOn(194, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 compression = reader.readInt16();
        // The station comes as text in this request, unlike the numeric field of 333, 335 and 337.
        // toInt gives 0 for text that is no number, so "12" asks for station 12 and "abc" for
        // station 0.
        const int station = reader.readString().toInt();
        const QString argument = reader.readString();
        // "1;" and "0;" say that a window closed: nothing to answer.
        if (argument != QLatin1String("*"))
            return QList<QByteArray>();
        return QList<QByteArray>{FrameWriter::frame(
            195, reference, compression, packedFor(compression, m_points.priorities(station)))};
    });
    // The list of strings is handed to m_points whole, and the status that comes back is a text,
    // not a number as in the other windows' saves.
    answerLoggedOn(196, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        reader.readUInt16(); // the user id
        const QString status = m_points.send(reader.readStringList());
        qCInfo(lcDemo) << "alarm priorities sent, status" << status;
        return QList<QByteArray>{FrameWriter::frame(197, reference, status)};
    });
    answerLoggedOn(333, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const int station = reader.readUInt16();
        return QList<QByteArray>{
            FrameWriter::frame(334, reference, qint16(0), m_points.listNames(station))};
    });
    // A list is found by station and name together, the same pair under which 337 stores it, so
    // two stations can be asked for lists of the same name.
    answerLoggedOn(335, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const int station = reader.readUInt16();
        const QString name = reader.readString();
        return QList<QByteArray>{
            FrameWriter::frame(336, reference, qint16(0), m_points.storedList(station, name))};
    });
    // The reference is read only to reach the station behind it. With no frame going back, the
    // sender gets no word on the outcome.
    answerLoggedOn(337, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        reader.readInt16(); // the widget reference
        const int station = reader.readUInt16();
        const QString name = reader.readString();
        m_points.store(station, name, reader.readStringList());
        return QList<QByteArray>();
    });
    // packedKeyedAnswer reads the station and passes it to the lambda. The reader parameter stays
    // unnamed because the station is all the list needs.
    answerLoggedOn(245, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{
            packedKeyedAnswer(246, request, [this](qint16 station, DemoRequestReader &) {
                return m_points.suspensionList(station);
            })};
    });
    answerLoggedOn(247, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        reader.readUInt16(); // the user id
        // The field is read unsigned and cast back to signed, so 65535 on the wire becomes -1, the
        // value the packing calls expect for that mode.
        const qint16 compression = qint16(reader.readUInt16());
        const QByteArray text = wire::unpackPayload(compression, reader.readByteArray());
        // The change is made first and its result is packed with the compression of the request,
        // so the sender gets its answer in the form it used itself.
        const QByteArray answer = m_points.suspend(QString::fromLatin1(text));
        qCInfo(lcDemo) << "alarm suspension changed";
        return QList<QByteArray>{
            FrameWriter::frame(248, reference, compression, packedFor(compression, answer))};
    });
}

// Copyright (c) Vistrel developers
// The demo server's answers to the configuration program's station window: sub-stations
// (327/329) and station links (345/347), kept while the server runs.
#include "demoserver.h"
#include "demosubstations.h"

#include "wire/compression.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <memory>

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

// Serves sub-station texts and station link descriptions from one store that the four handlers
// share. The reads (327, 345) pack the store's text with the compression the request named. The
// saves (329, 347) unpack the sent text first and answer with the status code the store returns.
// Text crosses the wire as Latin-1 in both directions, and the fields must be read in the order in
// which the request holds them.
void DemoServer::answerKonfexStationWindow()
{
    // Each handler copies this pointer, so the store outlives this method and a text saved by 329
    // goes to the same object that 327 reads. Running the method again would build a second,
    // separate store.
    const auto subStations = std::make_shared<DemoSubStations>();
    answerLoggedOn(327, [subStations](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 compression = reader.readInt16();
        const QString station = reader.readString();
        return QList<QByteArray>{
            FrameWriter::frame(328, reference, compression, station,
                               packedFor(compression, subStations->dgIni(station).toLatin1()))};
    });
    answerLoggedOn(329, [subStations](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 compression = reader.readInt16();
        const QString station = reader.readString();
        const QString rows =
            QString::fromLatin1(wire::unpackPayload(compression, reader.readByteArray()));
        // The answer has no compression field because it carries no packed text, just the station
        // and the status narrowed to 16 bits.
        const qint16 status = qint16(subStations->saveDgIni(station, rows));
        return QList<QByteArray>{FrameWriter::frame(330, reference, station, status)};
    });
    answerLoggedOn(345, [subStations](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        // For links the station is an unsigned number in front of the compression, while 327 and
        // 329 send it as text behind the compression. Reading in the other order would swap the
        // two values.
        const quint16 station = reader.readUInt16();
        const qint16 compression = reader.readInt16();
        return QList<QByteArray>{
            FrameWriter::frame(346, reference, compression,
                               packedFor(compression, subStations->link(station).toLatin1()))};
    });
    answerLoggedOn(347, [subStations](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const quint16 station = reader.readUInt16();
        const qint16 compression = reader.readInt16();
        const QString description =
            QString::fromLatin1(wire::unpackPayload(compression, reader.readByteArray()));
        const qint16 status = qint16(subStations->saveLink(station, description));
        return QList<QByteArray>{FrameWriter::frame(348, reference, station, status)};
    });
}

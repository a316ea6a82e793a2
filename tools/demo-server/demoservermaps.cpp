// Copyright (c) Vistrel developers
#include "demoserver.h"

#include "demostationmap.h"

#include "wire/framereader.h"
#include "wire/framewriter.h"

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

void DemoServer::answerMaps()
{
    // The demo keeps no database files, so the map shows its built-in legend: a file the
    // server lacks comes back without bytes.
    answerLoggedOn(270, [](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        reader.readUInt16(); // the user
        reader.readInt16();  // the packing, which nothing needs to pack
        const QString name = reader.readString();
        return QList<QByteArray>{
            FrameWriter::frame(271, reference, qint16(0), name, QByteArray())};
    });
    // The stations on the map: their map pictures and data groups.
    answerLoggedOn(119, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        reader.readStringList(); // "P1RUN", "P2RUN": the map information holds both
        const qint16 compression = -1;
        return QList<QByteArray>{FrameWriter::frame(
            119, reference, compression,
            packedFor(compression, demostationmap::mapInfo(m_network)))};
    });
    // The station types of the map's layer chooser, which only a DLL server is asked for.
    answerLoggedOn(357, [this](const ReceivedRequest &request) {
        const qint16 reference = request.reader().readInt16();
        const qint16 compression = -1;
        return QList<QByteArray>{FrameWriter::frame(
            358, reference, compression,
            packedFor(compression, demostationmap::stationTypes(m_network)))};
    });
}

// Copyright (c) Vistrel developers
#include "demoserver.h"

#include "wire/framereader.h"
#include "wire/framewriter.h"

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

void DemoServer::answerPictures()
{
    // A file the demo lacks is answered without bytes, which the display drops, as the server
    // answers a file it does not have.
    answerLoggedOn(103, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 compression = reader.readInt16();
        const QString name = reader.readString();
        const QByteArray bytes = m_pictures.file(name);
        return QList<QByteArray>{
            FrameWriter::frame(103, reference, compression, name,
                               bytes.isEmpty() ? bytes : packedFor(compression, bytes))};
    });
    answerLoggedOn(105, [](const ReceivedRequest &request) {
        return QList<QByteArray>{FrameWriter::frame(105, request.reader().readInt16())};
    });
}

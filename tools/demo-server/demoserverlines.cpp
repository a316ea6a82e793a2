// Copyright (c) Vistrel developers
// The demo server's answer to the reset of a station's connection (267, user id and station).
#include "demoserver.h"

#include "logging.h"
#include "wire/framereader.h"

using ReceivedRequest = DemoRequest;

void DemoServer::answerStationLines()
{
    answerLoggedOn(267, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        reader.readUInt16(); // the user: the display checked the right before it asked
        const qint16 station = reader.readInt16();
        qCInfo(lcDemo) << "connection of station" << station << "reset";
        pushChanges(m_lines.reset(station));
        return QList<QByteArray>();
    });
}

// Copyright (c) Vistrel developers
// The demo server's answers to the user administration windows of the operator display.
#include "demoserver.h"

#include "wire/framereader.h"
#include "wire/framewriter.h"

using fake::ReceivedRequest;
using wire::FrameWriter;

void DemoServer::answerUsers()
{
    answerLoggedOn(413, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{
            FrameWriter::frame(414, request.reader().readInt16(), m_userAdmin.groupList())};
    });
    answerLoggedOn(170, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{
            FrameWriter::frame(171, request.reader().readInt16(), m_userAccounts.userList())};
    });
    answerLoggedOn(184, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{
            FrameWriter::frame(185, request.reader().readInt16(), m_userAdmin.accountTypes())};
    });
    answerLoggedOn(279, [this](const ReceivedRequest &request) {
        wire::FrameReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const qint16 action = reader.readInt16();
        const QString stored = m_userAdmin.updateAccountType(action, reader.readString());
        if (stored.isEmpty())
            return QList<QByteArray>();
        return QList<QByteArray>{FrameWriter::frame(280, reference, stored)};
    });
}

// Copyright (c) Vistrel developers
// The demo server's answers to the user administration windows of the operator display.
#include "demoserver.h"

#include "wire/framereader.h"
#include "wire/framewriter.h"

using ReceivedRequest = DemoRequest;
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
}

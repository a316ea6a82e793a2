// Copyright (c) Vistrel developers
// The demo server's answers to the user administration dialog of the operator display.
#include "demoserver.h"

#include "crypto/cipherkeys.h"
#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QStringList>

using ReceivedRequest = DemoRequest;
using wire::FrameWriter;

// Registers one handler per request of the user dialog, and each turns its request into at most
// one answer frame, numbered one above the request. A handler reads the fields in the order they
// arrive, the reference first, and puts that reference into its answer. The contents come from
// m_userAccounts, except for the station list, which is built here from m_network and encrypted,
// and the levels an update needs, which m_userAdmin supplies.
void DemoServer::answerUserAccounts()
{
    answerLoggedOn(164, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{
            FrameWriter::frame(165, request.reader().readInt16(), m_userAccounts.privilegeList())};
    });
    answerLoggedOn(166, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{
            FrameWriter::frame(167, request.reader().readInt16(), m_userAccounts.groupList())};
    });
    answerLoggedOn(168, [this](const ReceivedRequest &request) {
        QStringList stations;
        // Gives items such as "3|Name"; they are joined with semicolons first and then encrypted
        // as one text, not item by item.
        for (const DemoNetwork::Station &station : m_network.stations())
            stations.append(QString::number(station.number) + QLatin1Char('|') + station.name);
        return QList<QByteArray>{
            FrameWriter::frame(169, request.reader().readInt16(),
                               CipherKeys::cipher(CipherRole::UserAdministration)
                                   .encryptToBytes(stations.join(QLatin1Char(';'))))};
    });
    answerLoggedOn(186, [this](const ReceivedRequest &request) {
        return QList<QByteArray>{
            FrameWriter::frame(187, request.reader().readInt16(), m_userAccounts.groupTypes())};
    });
    answerLoggedOn(176, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const QString user = m_userAccounts.oneUser(reader.readUInt16());
        // A number that yields no user text gets no frame at all, not even one with the reference.
        if (user.isEmpty())
            return QList<QByteArray>();
        return QList<QByteArray>{FrameWriter::frame(177, reference, user)};
    });
    answerLoggedOn(172, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        // Read in a statement of its own: C++ leaves the order of evaluating arguments open, so
        // two reads inside one call could swap their fields.
        const quint16 action = reader.readUInt16();
        const DemoUserAccounts::Stored stored =
            m_userAccounts.updateUser(action, reader.readString(), m_userAdmin.levels());
        // The second half of the stored pair goes out before the first.
        return QList<QByteArray>{
            FrameWriter::frame(173, reference, action, stored.second, stored.first)};
    });
    answerLoggedOn(174, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const quint16 id = reader.readUInt16();
        return QList<QByteArray>{
            FrameWriter::frame(175, reference, id, m_userAccounts.removeUser(id))};
    });
    answerLoggedOn(180, [this](const ReceivedRequest &request) {
        DemoRequestReader reader = request.reader();
        const qint16 reference = reader.readInt16();
        const QString group = reader.readString();
        return QList<QByteArray>{
            FrameWriter::frame(181, reference, group, m_userAccounts.removeGroup(group))};
    });
}

// Copyright (c) Vistrel developers
// A configuration program's server link to a scripted server that answers the parameter list
// requests, and the request relay over it that the settings windows send through, for a user
// who holds the settings' rights.
#pragma once
#include "data/dbmemory.h"
#include "net/requestrelay.h"
#include "net/tcpclient.h"

#include "fakeserver.h"

#include "wire/framereader.h"
#include "wire/framewriter.h"

#include <QHash>
#include <QTest>

#include <memory>

struct SettingsLink
{
    SettingsLink()
    {
        constexpr int readWrite = 3;
        store.user().setUserLevel(2);
        // The INI configurator, the automatic reports, the log files and the TCP logging.
        for (const int privilege : {37, 35, 38, 39})
            store.user().setPrivilege(privilege, readWrite);
        if (server.listen())
            client = std::make_unique<konfex::TcpClient>(nullptr, server.port(),
                                                         QStringLiteral("127.0.0.1"));
        relay.setLink(client.get(), {});
        server.respondTo(190, [this](const fake::ReceivedRequest &request) {
            wire::FrameReader reader = request.reader();
            const qint16 ref = reader.readInt16();
            const qint16 level = reader.readInt16();
            const QString program = reader.readString();
            if (!lists.contains(program))
                return QList<QByteArray>();
            return QList<QByteArray>{wire::FrameWriter::frame(
                191, ref, level, fake::packed(lists.value(program), level), program)};
        });
    }

    /// The relay, packing at the level.
    konfex::RequestRelay *at(int level)
    {
        relay.setCompression(qint16(level));
        return &relay;
    }

    /// The requests of that number the server has received once every request sent before
    /// this call has arrived (a sentinel request marks the end).
    QList<fake::ReceivedRequest> requestsSoFar(quint16 number)
    {
        constexpr quint16 sentinel = 1; // no message has this number
        const int before = server.requests(sentinel).size();
        konfex::TcpClient *link = client.get();
        QMetaObject::invokeMethod(
            link, [link] { link->request3QInts(sentinel, 0, 0, 0, 0); }, Qt::QueuedConnection);
        QList<fake::ReceivedRequest> received = server.requests(number);
        // A lost sentinel must fail the checks that expect nothing.
        if (!QTest::qWaitFor([&] { return server.requests(sentinel).size() > before; }))
            received.append(fake::ReceivedRequest());
        else
            received = server.requests(number);
        return received;
    }

    /// The payload (unpacked) and program of a 192 update.
    static QPair<QByteArray, QString> update(const fake::ReceivedRequest &request)
    {
        wire::FrameReader reader = request.reader();
        reader.readInt16();
        const qint16 level = reader.readInt16();
        const QByteArray payload = reader.readByteArray();
        return {level == 0 ? payload : qUncompress(payload), reader.readString()};
    }

    fake::FakeServer server;
    std::unique_ptr<konfex::TcpClient> client;
    /// The rights the relay checks; the windows may be handed it too.
    konfex::DBMemory store;
    konfex::RequestRelay relay{store};
    /// The list the server answers per program; programs not listed get no answer.
    QHash<QString, QByteArray> lists;
};

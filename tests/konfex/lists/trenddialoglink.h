// Copyright (c) Vistrel developers
// A configuration program's server link to a scripted server and the request relay over it, for
// the dialogs that talk to the server themselves, for a user who may change trend settings.
#pragma once
#include "data/dbmemory.h"
#include "net/requestrelay.h"
#include "net/tcpclient.h"

#include "fakeserver.h"

#include "wire/framereader.h"

#include <QTest>

#include <memory>

struct TrendDialogLink
{
    TrendDialogLink()
    {
        constexpr int trendSettings = 3;
        constexpr int readWrite = 3;
        store.user().setUserLevel(2);
        store.user().setPrivilege(trendSettings, readWrite);
        if (server.listen())
            client = std::make_unique<konfex::TcpClient>(nullptr, server.port(),
                                                         QStringLiteral("127.0.0.1"));
        relay.setLink(client.get(), {});
    }
    /// The relay, packing at the level.
    konfex::RequestRelay *at(int level)
    {
        relay.setCompression(qint16(level));
        return &relay;
    }
    /// The byte-array payload of the last request of that number (after reference and level),
    /// unpacked when its level is not 0.
    QByteArray lastPayload(quint16 number) const
    {
        const QList<fake::ReceivedRequest> sent = server.requests(number);
        if (sent.isEmpty())
            return {};
        wire::FrameReader reader = sent.last().reader();
        reader.readInt16();
        const qint16 level = reader.readInt16();
        const QByteArray payload = reader.readByteArray();
        return level == 0 ? payload : qUncompress(payload);
    }

    fake::FakeServer server;
    std::unique_ptr<konfex::TcpClient> client;
    konfex::DBMemory store;
    konfex::RequestRelay relay{store};
};

// Copyright (c) Vistrel developers
// A configuration program's server link to a scripted server, for the dialogs that talk to the
// server themselves.
#pragma once
#include "net/tcpclient.h"

#include "fakeserver.h"

#include "wire/framereader.h"

#include <QTest>

#include <memory>

struct TrendDialogLink
{
    TrendDialogLink()
    {
        if (server.listen())
            client = std::make_unique<konfex::TcpClient>(nullptr, server.port(),
                                                         QStringLiteral("127.0.0.1"));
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
};

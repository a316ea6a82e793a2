// Copyright (c) Vistrel developers
// A configuration program's server link to a scripted server, and a data store with or without
// the right to change users, groups and account types, for the user administration's dialogs.
#pragma once
#include "data/dbmemory.h"
#include "net/requestrelay.h"
#include "net/tcpclient.h"

#include "fakeserver.h"

#include "crypto/cipherkeys.h"
#include "wire/framereader.h"

#include <QTest>

#include <memory>

namespace usergroupstest {

struct Link
{
    Link()
    {
        if (server.listen())
            client = std::make_unique<konfex::TcpClient>(nullptr, server.port(),
                                                         QStringLiteral("127.0.0.1"));
    }
    /// The widget reference of the first request of that number; 0 before it came.
    qint16 referenceOf(quint16 number) const
    {
        const QList<fake::ReceivedRequest> sent = server.requests(number);
        return sent.isEmpty() ? 0 : sent.first().reader().readInt16();
    }
    /// The whole frames of the requests of that number, in order.
    QList<QByteArray> frames(quint16 number) const
    {
        QList<QByteArray> result;
        const QList<fake::ReceivedRequest> sent = server.requests(number);
        for (const fake::ReceivedRequest &request : sent)
            result.append(request.frame);
        return result;
    }

    fake::FakeServer server;
    std::unique_ptr<konfex::TcpClient> client;
};

/// A relay over the link that asks `store` for the rights, as the main window's does.
inline std::unique_ptr<konfex::RequestRelay> relayOver(Link &link, konfex::DBMemory &store)
{
    auto relay = std::make_unique<konfex::RequestRelay>(store);
    relay->setLink(link.client.get(), {});
    return relay;
}

/// Logs a user on to the store with that level on the user-administration privilege.
inline void logOnWithUserAdministration(konfex::DBMemory &store, int level)
{
    store.user().setUserLevel(1);
    store.user().setPrivilege(21, level);
}

inline QByteArray adminBytes(const QString &plain)
{
    return CipherKeys::cipher(CipherRole::UserAdministration).encryptToBytes(plain);
}

inline QString adminText(const QString &plain)
{
    return CipherKeys::cipher(CipherRole::UserAdministration).encryptToString(plain);
}

inline QString adminPlain(const QString &enciphered)
{
    return CipherKeys::cipher(CipherRole::UserAdministration).decryptToString(enciphered);
}

} // namespace usergroupstest

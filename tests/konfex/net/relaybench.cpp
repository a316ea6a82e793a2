// Copyright (c) Vistrel developers
#include "relaybench.h"

#include "net/tcpclient.h"

#include <QSignalSpy>
#include <QTest>

// Joins a real relay and client to a fake server in one process, and keeps rights, pending state
// and messages in plain members that tests set and read. The constructor installs the relay's
// callbacks; connect() has to come before settle(), which returns false without a client.
RelayBench::RelayBench()
{
    store.user().setUserLevel(2);
    relay.setConfigurationActions({[this] { return pending; }, [this] { ++openActions; }, {}});
    relay.setMessageSink([this](const QString &text, int kind) {
        events << QString::number(kind) + QLatin1Char('|') + text;
    });
}

RelayBench::~RelayBench() = default;

void RelayBench::grant(int privilege, int bits)
{
    store.user().setPrivilege(privilege, bits);
}

bool RelayBench::connect()
{
    if (!m_server.listen())
        return false;
    m_client =
        std::make_unique<konfex::TcpClient>(&store, m_server.port(), QStringLiteral("127.0.0.1"));
    relay.setLink(m_client.get(), {mainRef, treeRef, areaRef});
    return QTest::qWaitFor([this] { return m_server.connectionCount() > 0; });
}

bool RelayBench::dropLink()
{
    // The spy is in place before the close, because the signal may come during it and wait() sees
    // only later ones.
    QSignalSpy lost(&relay, &konfex::RequestRelay::linkLost);
    m_server.close();
    return !lost.isEmpty() || lost.wait();
}

QList<fake::ReceivedRequest> RelayBench::requests() const
{
    return m_server.requests();
}

QList<fake::ReceivedRequest> RelayBench::requests(quint16 number) const
{
    return m_server.requests(number);
}

bool RelayBench::settle()
{
    if (!m_client)
        return false;
    constexpr quint16 sentinel = 1;
    // Counted beforehand, so that the sentinel of an earlier settle() is not taken for this one.
    const int before = m_server.requests(sentinel).size();
    konfex::TcpClient *client = m_client.get();
    // Queued behind what the windows queued, so that it reaches the server after it.
    QMetaObject::invokeMethod(
        client, [client] { client->request3QInts(sentinel, 0, 0, 0, 0); }, Qt::QueuedConnection);
    return QTest::qWaitFor([&] { return m_server.requests(sentinel).size() > before; });
}

bool RelayBench::waitForRequests(quint16 number, int count) const
{
    return QTest::qWaitFor([&] { return m_server.requests(number).size() >= count; });
}

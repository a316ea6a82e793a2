// Copyright (c) Vistrel developers
#include "displaylinkbench.h"

#include "data/dbmemory.h"
#include "fakeserver.h"
#include "net/tcpclient.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

namespace displaylinkbench {

bool connectLink(TcpClient *client, const fake::FakeServer &server)
{
    // The spy has to exist before the connection starts, or the signal could be missed.
    QSignalSpy connected(client, &TcpClient::connectedToServer);
    client->connectToServer(QStringLiteral("127.0.0.1"), server.port());
    return connected.wait();
}

bool sync(TcpClient *client, fake::FakeServer &server)
{
    constexpr quint16 marker = 112;
    // Runs slot calls still waiting in the event queue, so that their requests go out ahead of the
    // marker.
    QCoreApplication::sendPostedEvents();
    // Markers from earlier calls stay recorded, so only a higher count proves that this one
    // arrived: after one sync, the next waits for two.
    const int before = server.requests(marker).size();
    // The empty answer keeps the marker from being listed among the server's problems.
    server.respondTo(marker, [](const fake::ReceivedRequest &) { return QList<QByteArray>(); });
    client->RequestStatusInfo(0);
    return QTest::qWaitFor([&] { return server.requests(marker).size() > before; });
}

void logOn(DBMemory &store, const QMap<int, int> &privileges)
{
    UserRecord &user = store.user();
    user.setId(5);
    user.setUserLevel(2);
    for (auto it = privileges.cbegin(); it != privileges.cend(); ++it)
        user.setPrivilege(it.key(), it.value());
}

} // namespace displaylinkbench

bool DisplayLinkTest::startLink()
{
    m_host = std::make_unique<MainWindowDouble>(&m_log);
    m_store = std::make_unique<DBMemory>();
    m_server = std::make_unique<fake::FakeServer>();
    // Listening comes before connecting, since the free port is known only then.
    if (!m_server->listen())
        return false;
    m_client = new TcpClient(m_store.get(), m_host.get());
    return displaylinkbench::connectLink(m_client, *m_server);
}

void DisplayLinkTest::endLink()
{
    // The host owns the client, so this pointer would dangle after the reset below.
    m_client = nullptr;
    m_host.reset();
    m_server.reset();
    m_store.reset();
}

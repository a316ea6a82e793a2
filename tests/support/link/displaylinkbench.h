// Copyright (c) Vistrel developers
#pragma once
#include "calllog.h"
#include "data/dbmemory.h"
#include "fakeserver.h"
#include "mainwindowdouble.h"

#include <QMap>

#include <memory>

class TcpClient;

/// The steps every test bench of a display window takes with its link to the scripted server.
namespace displaylinkbench {

/// Connects the link to the server; false when it does not connect in time.
bool connectLink(TcpClient *client, const fake::FakeServer &server);
/// Waits until the server has every request sent so far: posts pending queued requests, then a
/// marker (112 under reference 0) behind them, and waits for the marker.
bool sync(TcpClient *client, fake::FakeServer &server);
/// Logs user 5 on at level 2 with the privileges (id -> level bits).
void logOn(DBMemory &store, const QMap<int, int> &privileges);

} // namespace displaylinkbench

/// What the test of a display window keeps for its link: a main window double that owns the
/// client, a data store and the scripted server. startLink() from init(), endLink() from
/// cleanup().
class DisplayLinkTest
{
protected:
    /// Makes the host, the store, the listening server and the client, and connects; false when
    /// it does not connect.
    bool startLink();
    /// Takes the host down with the client first, then the server and the store.
    void endLink();

    CallLog m_log;
    std::unique_ptr<MainWindowDouble> m_host;
    std::unique_ptr<DBMemory> m_store;
    std::unique_ptr<fake::FakeServer> m_server;
    TcpClient *m_client = nullptr;
};

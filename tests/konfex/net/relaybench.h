// Copyright (c) Vistrel developers
#pragma once
#include "data/dbmemory.h"
#include "net/requestrelay.h"

#include "fakeserver.h"

#include <memory>

namespace konfex {
class TcpClient;
}

/// What a configuration window is handed in a test: a request relay over a link to a recording
/// fake server, a logged-on user whose rights the test sets, and the pending configuration
/// actions as plain values.
class RelayBench
{
public:
    /// The main window's reference on the link; the tree and the work area have their own.
    static constexpr qint16 mainRef = 0x1234;
    static constexpr qint16 treeRef = 0x1235;
    static constexpr qint16 areaRef = 0x1236;

    konfex::DBMemory store;
    konfex::RequestRelay relay{store};
    bool pending = false;
    int openActions = 0;
    /// The event list entries, as "kind|text".
    QStringList events;

    RelayBench();
    ~RelayBench();

    /// Gives the user these bits (1 read, 2 write) on the privilege.
    void grant(int privilege, int bits);
    /// Connects the relay's link to the server; false when it did not connect.
    bool connect();
    /// The server ends the connection; true once the relay has said that its link went.
    bool dropLink();
    /// The requests (of that number) the server received so far, in arrival order.
    QList<fake::ReceivedRequest> requests() const;
    QList<fake::ReceivedRequest> requests(quint16 number) const;
    /// Waits until the server has received count requests of that number.
    bool waitForRequests(quint16 number, int count) const;
    /// Runs the queued calls and waits until every request they sent has reached the server
    /// (told by a request of a number no message has, sent behind them).
    bool settle();

private:
    fake::FakeServer m_server;
    std::unique_ptr<konfex::TcpClient> m_client;
};

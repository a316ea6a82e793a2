// Copyright (c) Vistrel developers
#pragma once
#include "calllog.h"
#include "data/dbmemory.h"
#include "fakeserver.h"
#include "data/stationentry.h"
#include "mainwindowdouble.h"
#include "net/tcpclient.h"

#include <QMap>
#include <QString>

#include <memory>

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

/// The surroundings of a display window under test: a host in the main window's place that
/// records into `log` and owns the client, a data store and a client of the scripted server.
template<typename Host>
class HostedLinkBench
{
public:
    HostedLinkBench()
        : client(new TcpClient(&store, &host))
    {
        server.listen();
    }

    /// Connects the link to the server; false when it does not connect in time.
    bool connectLink() { return displaylinkbench::connectLink(client, server); }
    /// Waits until the server has every request sent so far (a marker sent behind them).
    bool sync() { return displaylinkbench::sync(client, server); }
    /// A station with a number, name, reference number and groups in the store.
    void addStation(int number, const QString &name, int referenceNumber = 0,
                    const QString &groups = QString())
    {
        StationEntry entry;
        entry.setNumber(QString::number(number));
        entry.setName(name);
        entry.setReferenceNumber(referenceNumber);
        entry.setGroups(groups);
        store.setStation(QString::number(number), entry);
    }
    /// Logs a user on with the privileges (id -> level bits).
    void logOn(const QMap<int, int> &privileges) { displaylinkbench::logOn(store, privileges); }

    CallLog log;
    fake::FakeServer server;
    DBMemory store;
    Host host{&log};
    TcpClient *client = nullptr; ///< owned by the host, as the main window owns its link
};

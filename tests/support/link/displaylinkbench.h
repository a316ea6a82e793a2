// Copyright (c) Vistrel developers
#pragma once
#include <QMap>

class DBMemory;
class TcpClient;

namespace fake {
class FakeServer;
}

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

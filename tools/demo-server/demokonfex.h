// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>

class DemoNetwork;

/// What the demo server tells the configuration program: its users' rights, the template list
/// and the station lines of the sample network. Demo data, listed in the README.
namespace demokonfex {

/// The configuration program's privileges of a demo user (number -> 1 read, 2 write bits).
QMap<int, int> privileges(const QString &userName);
/// The template list as answer 133 carries it: "PROTOCOL;file;file|PROTOCOL;file".
QByteArray templateList();
/// One station line per station of the network, as answer 125 carries them.
QByteArray stationLines(const DemoNetwork &network);

} // namespace demokonfex

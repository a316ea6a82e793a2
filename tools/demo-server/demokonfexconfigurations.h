// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>

class DemoNetwork;

namespace demokonfex {

/// The stations of the network as the station XML document that answer 372 carries to the
/// configuration program of a server in XML configuration mode.
QByteArray stationConfigurations(const DemoNetwork &network);

} // namespace demokonfex

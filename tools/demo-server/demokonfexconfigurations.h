// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>

class StationConfiguration;

namespace demokonfex {

/// A station as the server of XML configuration mode holds it, made from the station's line and
/// tag lines as the record mode holds them: the one description of a demo station serves both
/// modes, and the record mode's export writes the station as it stands after the user's edits.
/// Tags get the number station * 10000 + their own, as the server's database numbers them.
/// The serial options are keyed as the server of XML configuration mode and the protocol
/// catalogue key them ("BAUDRATE"), not as the station line names them ("Baudrate").
StationConfiguration configurationOf(const QByteArray &stationLine, const QByteArray &tagLines);
/// The station line of a configuration, its serial options taken back under the line's keys:
/// what the log compares.
QByteArray stationLineOf(const StationConfiguration &station);

} // namespace demokonfex

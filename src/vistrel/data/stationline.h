// Copyright (c) Vistrel developers
#pragma once
#include <QString>

class DBMemory;

/// The line of a station as the windows that call it up see it: its state and request tags
/// in the store ("COM.007.STAT", "COM.007.AVB"), the state's text, and the field references
/// through which the server is asked to call the station or release it.
namespace stationline {

constexpr int lastConnectedState = 3; ///< 1 connecting, 2 updating, 3 connected
constexpr int lastBusyState = 98;     ///< 4 and 5 disconnecting, higher ones the station's own
constexpr int passiveState = 99;      ///< connected by the station, not by a call

/// The number in the station's tag "COM.<station>.<field>"; 0 when the store has none.
int state(const DBMemory &store, int station, const char *field);
/// "Connecting", "Connected", ... for the number in the station's STAT tag.
QString stateText(int state);
/// The reference of the station's connection-request field ("L70012" for station 7).
QString requestReference(int station);
/// The reference of the station's line-state field ("L70015" for station 7).
QString stateReference(int station);

} // namespace stationline

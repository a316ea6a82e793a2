// Copyright (c) Vistrel developers
#pragma once

/// The server's privilege numbers that the configuration program checks with
/// `DBMemory::hasPrivilege`, and the levels it asks for, defined once: the tree entry, the
/// window it opens and the request relay that checks again must ask for the same right.
namespace konfex::privilege {

constexpr int trendSettings = 3;
constexpr int userSettings = 21;
constexpr int stationImport = 22;
constexpr int stationList = 31;
constexpr int ciw = 32;
/// New stations and changes to a station's properties.
constexpr int stations = 33;
constexpr int tags = 34;
constexpr int autoReport = 35;
constexpr int uploadTemplate = 36;
constexpr int iniConfigurator = 37;
constexpr int logFileFetch = 38;
constexpr int logging = 39;
constexpr int blockSettings = 40;
constexpr int update = 42;

/// Asks whether the user holds no right at all on the privilege.
constexpr int levelNone = 0;
constexpr int levelRead = 1;
constexpr int levelWrite = 2;

} // namespace konfex::privilege

// Copyright (c) Vistrel developers
// A configuration program's store in XML configuration mode, as the log-on and the server's
// station list leave it: the stations are station configurations, and the record map is empty.
// The windows that show or look up stations are tried on it beside their record-mode stores.
#pragma once

#include "data/dbmemory.h"
#include "records/stationconfiguration.h"

namespace xmlstationstore {

struct Station
{
    int id;
    const char *name;
    const char *plantNumber;
    const char *scadaId;
    const char *group;
    const char *protocol;
};

/// Station 2 has a SCADA id of its own; the others show their plant number.
inline const Station stations[] = {
    {1, "Gemaal Noord", "101", "", "Polders|Noord", "MODBUS"},
    {2, "Gemaal Zuid", "102", "45", "Polders|Zuid", "LUMA"},
    {3, "Rioolgemaal Oost", "103", "", "Riool", "COMLI"},
    {4, "Stuw West", "104", "", "Main", "MODBUS"},
};

inline void addStation(konfex::DBMemory &store, const Station &station)
{
    StationConfiguration configuration;
    configuration.setId(station.id);
    configuration.setName(QString::fromLatin1(station.name));
    configuration.setStationId(station.plantNumber);
    configuration.setScadaId(station.scadaId);
    configuration.setGroupName(QString::fromLatin1(station.group));
    configuration.setProtocol(station.protocol);
    store.setConfigStation(station.id, configuration);
}

/// Empties the store (the user stays) and fills it with the four stations in XML mode.
inline void fill(konfex::DBMemory &store)
{
    store.clear();
    store.setXmlMode(true);
    for (const Station &station : stations)
        addStation(store, station);
}

} // namespace xmlstationstore

// Copyright (c) Vistrel developers
#include "demokonfexconfigurations.h"

#include "demonetwork.h"

#include "records/stationconfiguration.h"
#include "records/stationxml.h"

#include <map>

namespace demokonfex {

QByteArray stationConfigurations(const DemoNetwork &network)
{
    std::map<int, StationConfiguration> configurations;
    for (const DemoNetwork::Station &station : network.stations()) {
        StationConfiguration configuration;
        configuration.setId(station.number);
        configuration.setStationId(std::to_string(station.number));
        configuration.setScadaId(std::to_string(station.number));
        configuration.setName(station.name);
        configuration.setGroupName(station.group);
        configurations.emplace(station.number, configuration);
    }
    return records::stationsToXml(configurations, false).toLatin1();
}

} // namespace demokonfex

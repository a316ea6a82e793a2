// Copyright (c) Vistrel developers
#include "trend/trendareagraphs.h"

#include "net/tcpclient.h"
#include "pictures/common/graphmakers.h"
#include "trend/trendarea.h"

// Hands the station graph registry a factory that builds a plot area for the window it is given;
// setStationNumber is called only for a positive number, so zero or less skips it.
void registerTrendAreaGraphs()
{
    graphmakers::registerStationGraph(
        false,
        [](QWidget *window, TcpClient *tcpClient, DBMemory *dataStore, const QString &configuration,
           int stationNumber) -> StationGraph * {
            auto *area = new TrendArea(tcpClient, dataStore, configuration, window);
            if (stationNumber > 0)
                area->setStationNumber(stationNumber);
            return area;
        });
}

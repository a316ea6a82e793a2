// Copyright (c) Vistrel developers
#include "smarttrend/stationgraphs.h"

#include "net/tcpclient.h"
#include "smarttrend/smarttrendview.h"
#include "trend/trendarea.h"

StationGraph *makeStationGraph(QWidget *window, TcpClient *tcpClient, DBMemory *dataStore,
                               const QString &graphName, bool smartTrend, int stationNumber)
{
    const QString configuration = QLatin1String("GRAPHMODULE ") + graphName;
    if (smartTrend)
        return new SmartTrendView(tcpClient, dataStore, configuration, window);
    auto *area = new TrendArea(tcpClient, dataStore, configuration, window);
    if (stationNumber > 0)
        area->setStationNumber(stationNumber);
    return area;
}

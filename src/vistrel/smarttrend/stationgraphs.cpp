// Copyright (c) Vistrel developers
#include "smarttrend/stationgraphs.h"

#include "net/tcpclient.h"
#include "pictures/common/graphmakers.h"
#include "smarttrend/smarttrendview.h"

// Hands the graph makers two functions that each build a new SmartTrendView, one for station
// graphs and one for charts in pictures; neither captures anything, so the connection and the data
// store come in with each call.
void registerSmartTrendGraphs()
{
    graphmakers::registerStationGraph(true,
                                      [](QWidget *window, TcpClient *tcpClient, DBMemory *dataStore,
                                         const QString &configuration, int) -> StationGraph * {
                                          return new SmartTrendView(tcpClient, dataStore,
                                                                    configuration, window);
                                      });
    graphmakers::registerPictureChart(
        [](QObject *serverLink, DBMemory *dataStore) -> PictureChart * {
            // No parent window is passed here, unlike for the station graph.
            return new SmartTrendView(serverLink, dataStore, QString());
        });
}

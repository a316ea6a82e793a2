// Copyright (c) Vistrel developers
#pragma once
#include <QString>

class DBMemory;
class QWidget;
class StationGraph;
class TcpClient;

/// The station graph loaded under "GRAPHMODULE <graphName>", a child of the picture window:
/// a smart trend chart, or a plot area that gets `stationNumber` when it is above 0.
StationGraph *makeStationGraph(QWidget *window, TcpClient *tcpClient, DBMemory *dataStore,
                               const QString &graphName, bool smartTrend, int stationNumber);

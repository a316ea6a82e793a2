// Copyright (c) Vistrel developers
#pragma once
#include <QString>

#include <functional>

class DBMemory;
class PictureChart;
class QObject;
class QWidget;
class StationGraph;
class TcpClient;

/// The makers of the graphs that pictures show, registered by the trend windows' areas when
/// they register: the pictures build graphs without linking the trend windows, which stand
/// above them. Without a maker registered no graph is made.
namespace graphmakers {

/// A station graph under the configuration given, a child of `window`; `stationNumber` is
/// given to a plot area when above 0.
using StationGraphMaker =
    std::function<StationGraph *(QWidget *window, TcpClient *tcpClient, DBMemory *dataStore,
                                 const QString &configuration, int stationNumber)>;
/// A picture's chart without a parent; the server link is not owned.
using PictureChartMaker = std::function<PictureChart *(QObject *serverLink, DBMemory *dataStore)>;

/// The maker of the smart trend's station graphs, or of the plot area's; an empty one removes
/// it.
void registerStationGraph(bool smartTrend, StationGraphMaker maker);
void registerPictureChart(PictureChartMaker maker);

/// The station graph loaded under "GRAPHMODULE <graphName>"; null without its maker.
StationGraph *makeStationGraph(QWidget *window, TcpClient *tcpClient, DBMemory *dataStore,
                               const QString &graphName, bool smartTrend, int stationNumber);
/// Null without a maker.
PictureChart *makePictureChart(QObject *serverLink, DBMemory *dataStore);

} // namespace graphmakers

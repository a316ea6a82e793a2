// Copyright (c) Vistrel developers
#include "pictures/common/graphmakers.h"

namespace graphmakers {

namespace {
// Keeps one replaceable factory for each kind of graph in storage shared by the whole process; the
// register functions fill it and the make functions look it up at each call, so a maker has to be
// registered before a picture asks for its graph.
struct Makers
{
    StationGraphMaker smartTrend;
    StationGraphMaker plotArea;
    PictureChartMaker chart;
};

Makers &makers()
{
    // Built at the first call, so a maker can be registered even while other units still
    // initialise their statics.
    static Makers registered;
    return registered;
}
} // namespace

void registerStationGraph(bool smartTrend, StationGraphMaker maker)
{
    (smartTrend ? makers().smartTrend : makers().plotArea) = std::move(maker);
}

void registerPictureChart(PictureChartMaker maker)
{
    makers().chart = std::move(maker);
}

StationGraph *makeStationGraph(QWidget *window, TcpClient *tcpClient, DBMemory *dataStore,
                               const QString &graphName, bool smartTrend, int stationNumber)
{
    const StationGraphMaker &maker = smartTrend ? makers().smartTrend : makers().plotArea;
    if (!maker)
        return nullptr;
    return maker(window, tcpClient, dataStore, QLatin1String("GRAPHMODULE ") + graphName,
                 stationNumber);
}

PictureChart *makePictureChart(QObject *serverLink, DBMemory *dataStore)
{
    return makers().chart ? makers().chart(serverLink, dataStore) : nullptr;
}

} // namespace graphmakers

// Copyright (c) Vistrel developers
#include "pictures/tof/tofgraph.h"

tofGraph::tofGraph(QObject *serverLink, DBMemory *dataStore, QObject *owner, QWidget *window)
    : tofObject(owner)
    , serverLink(serverLink)
    , dataStore(dataStore)
    , window(window)
{
    kind = GraphKind;
}

tofGraph::tofGraph(QObject *owner)
    : tofObject(owner)
{
    kind = GraphKind;
    // A copy's colours come from its source; until then they are black.
    chartBackgroundColor = Qt::black;
    gridColor = Qt::black;
}

void tofGraph::addLineEntry(const QString &entry)
{
    if (!entry.isEmpty())
        lineEntries.append(entry);
}

void tofGraph::copyFrom(const tofGraph &other)
{
    copyCommonFields(other);
    serverLink = other.serverLink;
    dataStore = other.dataStore;
    window = other.window;
    xTickCount = other.xTickCount;
    yTickCount = other.yTickCount;
    period = other.period;
    chartBackgroundColor = other.chartBackgroundColor;
    gridColor = other.gridColor;
}

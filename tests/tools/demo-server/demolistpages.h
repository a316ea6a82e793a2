// Copyright (c) Vistrel developers
#pragma once
#include "demonetwork.h"

#include <QHash>
#include <QString>
#include <QStringList>

/// The filter of a list page that asks for every line, newest first.
inline QStringList wholeListFilter()
{
    return {QStringLiteral("PageSize|-1"), QStringLiteral("StartLine|0"),
            QStringLiteral("SortBy|Stamp"), QStringLiteral("Sort|Descending")};
}

/// The demo network's station names by number, as the display's list parsers take them.
inline QHash<int, QString> demoStationNames()
{
    QHash<int, QString> names;
    const DemoNetwork network;
    for (const DemoNetwork::Station &station : network.stations())
        names.insert(station.number, station.name);
    return names;
}

// Copyright (c) Vistrel developers
#include "demostations.h"

#include <QStringList>

namespace {

// Builds the fixed stations of the demo network and picks a station's group name out of its group
// path. The path runs from the outer group to the inner one, separated by bars.
Station station(int number, const QString &name, const QString &groups)
{
    Station station;
    station.setNumber(QString::number(number));
    station.setReferenceNumber(number);
    station.setName(name);
    station.setGroups(groups);
    return station;
}

} // namespace

QMap<QString, Station> demoStations()
{
    QMap<QString, Station> stations;
    // The map is keyed by the number as text, so its order is that of strings: "10" would come
    // before "2".
    for (const Station &entry :
         {station(1, QStringLiteral("Gemaal Noorderpolder"), QStringLiteral("Polders|Noord")),
          station(2, QStringLiteral("Gemaal Oosterkade"), QStringLiteral("Polders|Noord")),
          station(3, QStringLiteral("Gemaal Zuiderdijk"), QStringLiteral("Polders|Zuid")),
          station(4, QStringLiteral("Rioolgemaal Havenweg"), QStringLiteral("Riolering"))})
        stations.insert(entry.number(), entry);
    return stations;
}

QString groupNameOf(const Station &station)
{
    const QStringList levels = station.groups().split(QLatin1Char('|'), Qt::SkipEmptyParts);
    // "Polders|Noord" gives "Noord" and "Riolering" gives itself; an empty path gives an empty
    // name.
    return levels.isEmpty() ? QString() : levels.last();
}

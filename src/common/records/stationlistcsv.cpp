// Copyright (c) Vistrel developers
#include "records/stationlistcsv.h"

#include "records/stationconfiguration.h"

#include <QCoreApplication>

namespace records {

namespace {

// Room for a station line and for a tag line, so that the text grows once. (Reserving a fixed
// multiple per station instead would claim half a megabyte for each station with tags.)
constexpr std::size_t stationLineRoom = 500;
constexpr std::size_t tagLineRoom = 500;

std::string refused(int station, const QString &reason, QString *errorMessage)
{
    if (errorMessage)
        *errorMessage =
            QCoreApplication::translate("records", "Station %1: %2").arg(station).arg(reason);
    return {};
}

} // namespace

std::string stationsToCsvText(const std::map<int, StationConfiguration> &stations, bool withTags,
                              QString *errorMessage)
{
    std::size_t room = stations.size() * stationLineRoom;
    if (withTags) {
        for (const auto &entry : stations)
            room += entry.second.tags().size() * tagLineRoom;
    }
    std::string text;
    text.reserve(room);

    QString reason;
    for (const auto &[number, station] : stations) {
        const std::string line = StationConfiguration::toCsvLine(station, &reason);
        if (line.empty())
            return refused(number, reason, errorMessage);
        text += line;
        if (!withTags)
            continue;
        for (const auto &entry : station.tags()) {
            const std::string tagLine = ConfigTag::toCsvLine(entry.second, &reason);
            if (tagLine.empty())
                return refused(number, reason, errorMessage);
            text += tagLine;
        }
    }
    return text;
}

} // namespace records

// Copyright (c) Vistrel developers
#pragma once
#include <QString>

#include <map>
#include <string>

class StationConfiguration;

namespace records {

/// The station list as CSV text, without a header line: each station's line in ascending station
/// number, with `withTags` followed by the lines of its tags in ascending tag number. An empty
/// text when a line is refused, with the reason and the station in `errorMessage`.
std::string stationsToCsvText(const std::map<int, StationConfiguration> &stations, bool withTags,
                              QString *errorMessage = nullptr);

} // namespace records

// Copyright (c) Vistrel developers
#pragma once
#include <string>
#include <vector>

class StationConfiguration;

namespace records {

/// Compares two configurations of one station field by field, in a fixed order, and appends a
/// readable line ("Change name from: Pump 1 to: Pump 2") per changed field to `lines`, which
/// is not cleared. True when any compared field differs; the XML export and communication
/// supervision fields count without a line. Firmware, software, tags, telegrams and the other
/// fields the enrolment does not send are not compared.
bool stationChangeTexts(const StationConfiguration &before, const StationConfiguration &after,
                        std::vector<std::string> &lines);

} // namespace records

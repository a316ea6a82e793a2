// Copyright (c) Vistrel developers
#pragma once
#include <string>

/// One station type of a station; its holders read and write the name directly.
struct StationTypeEntry
{
    std::string name;

    bool operator==(const StationTypeEntry &other) const { return name == other.name; }
    bool operator!=(const StationTypeEntry &other) const { return !(*this == other); }
};

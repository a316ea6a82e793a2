// Copyright (c) Vistrel developers
#pragma once
#include "protocols/protocolnames.h"

#include <string>
#include <vector>

class ConfigTag;
class StationConfiguration;
class Telegram;

/// A protocol's object, owned by the catalogue: callers use it at once and neither keep nor
/// free it. The order of the operations is part of the interface.
class IProtocol
{
public:
    virtual ~IProtocol() = default;
    virtual std::string code() const = 0;
    /// The telegram list a station of this protocol is enrolled with.
    virtual std::vector<Telegram> stationTelegrams(const StationConfiguration &station) const = 0;
    virtual std::string displayName() const = 0;
    /// The station options this protocol stores (key to default).
    virtual protocols::OptionMap stationOptions() const = 0;
    /// The raw data type a tag is read with; empty when the protocol has no rule for it.
    virtual std::string tagRawDataType(const ConfigTag &tag) const = 0;
};

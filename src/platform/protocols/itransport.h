// Copyright (c) Vistrel developers
#pragma once
#include "protocols/protocolnames.h"

#include <string>

/// A transport's object, owned by the catalogue: callers use it at once and neither keep nor
/// free it. The order of the operations is part of the interface.
class ITransport
{
public:
    virtual ~ITransport() = default;
    virtual std::string code() const = 0;
    virtual std::string displayName() const = 0;
    /// The station options this transport stores (key to default or choices).
    virtual protocols::OptionMap transportOptions() const = 0;
};

// Copyright (c) Vistrel developers
#pragma once
#include "protocols/protocolnames.h"

#include <memory>
#include <string>
#include <vector>

class ITransport;

namespace protocols {
class ProtocolCatalogue;
}

/// The transports a station can be reached by, from the catalogue in use when it was made
/// (which it keeps for its life, so its objects stay valid).
class Transport
{
public:
    Transport();
    ~Transport();

    /// The transport codes in the order they are offered.
    std::vector<std::string> availableTransports() const;
    /// The display name; empty for an unknown code.
    std::string transportName(const std::string &code) const;
    /// The fields a station of the transport shows, key to default text or choices.
    protocols::OptionMap options(const std::string &code) const;
    /// The transport's object, owned by the library; null when it has none.
    ITransport *transport(const std::string &code) const;

private:
    std::shared_ptr<const protocols::ProtocolCatalogue> m_catalogue;
};

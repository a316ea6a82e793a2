// Copyright (c) Vistrel developers
#pragma once
#include "protocols/protocolnames.h"

#include <memory>
#include <string>
#include <vector>

class IProtocol;

namespace protocols {
class ProtocolCatalogue;
}

/// The protocols the configuration program offers for a station, from the catalogue in use when
/// it was made (which it keeps for its life, so its objects stay valid).
class Protocol
{
public:
    Protocol();
    ~Protocol();

    /// The protocol codes in the order they are offered.
    std::vector<std::string> availableProtocols() const;
    /// The code's entries (code and display name); empty for an unknown code.
    std::vector<PROTOCOLNAMES> protocolNames(const std::string &code) const;
    /// The options a station of the protocol shows, key to default text or choices.
    protocols::OptionMap options(const std::string &code) const;
    /// The protocol's object, owned by the library; null when it has none.
    IProtocol *protocol(const std::string &code) const;

private:
    std::shared_ptr<const protocols::ProtocolCatalogue> m_catalogue;
};

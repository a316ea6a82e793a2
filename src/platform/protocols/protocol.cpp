// Copyright (c) Vistrel developers
#include "protocols/protocol.h"

#include "protocols/protocolcatalogue.h"

// Answers protocol queries from the one catalogue fetched at construction. The shared pointer
// keeps that catalogue alive, so a later install affects only objects made afterwards.
Protocol::Protocol()
    : m_catalogue(protocols::ProtocolCatalogue::current())
{}

Protocol::~Protocol() = default;

std::vector<std::string> Protocol::availableProtocols() const
{
    std::vector<std::string> codes;
    codes.reserve(m_catalogue->protocols().size());
    // Entries sharing a code are listed once each, not merged.
    for (const auto &entry : m_catalogue->protocols())
        codes.push_back(entry.code);
    return codes;
}

std::vector<PROTOCOLNAMES> Protocol::protocolNames(const std::string &code) const
{
    // The lookup gives null for an unknown code, which becomes an empty list.
    const auto *entry = m_catalogue->protocol(code);
    return entry ? entry->names : std::vector<PROTOCOLNAMES>();
}

protocols::OptionMap Protocol::options(const std::string &code) const
{
    const auto *entry = m_catalogue->protocol(code);
    return entry ? entry->options : protocols::OptionMap();
}

IProtocol *Protocol::protocol(const std::string &code) const
{
    return m_catalogue->protocolObject(code);
}

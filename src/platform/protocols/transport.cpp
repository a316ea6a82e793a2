// Copyright (c) Vistrel developers
#include "protocols/transport.h"

#include "protocols/protocolcatalogue.h"

// Passes questions about a transport code on to the catalogue fetched once in the constructor. A
// code from availableTransports() therefore stays valid for the name, options and object lookups
// of the same Transport, even when another catalogue is installed in between.
Transport::Transport()
    : m_catalogue(protocols::ProtocolCatalogue::current())
{}

Transport::~Transport() = default;

std::vector<std::string> Transport::availableTransports() const
{
    std::vector<std::string> codes;
    codes.reserve(m_catalogue->transports().size());
    for (const auto &entry : m_catalogue->transports())
        codes.push_back(entry.code);
    return codes;
}

std::string Transport::transportName(const std::string &code) const
{
    const auto *entry = m_catalogue->transport(code);
    return entry ? entry->name : std::string();
}

protocols::OptionMap Transport::options(const std::string &code) const
{
    const auto *entry = m_catalogue->transport(code);
    return entry ? entry->options : protocols::OptionMap();
}

ITransport *Transport::transport(const std::string &code) const
{
    // The catalogue holds the object in a unique_ptr, so callers must not delete it, nor use it
    // after the last holder of that catalogue is gone.
    return m_catalogue->transportObject(code);
}

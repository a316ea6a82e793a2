// Copyright (c) Vistrel developers
#pragma once
#include "protocols/protocolnames.h"

#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

class IProtocol;
class ITransport;
class QByteArray;

namespace protocols {

/// What the protocol and transport objects know, read from a JSON catalogue: the protocol and
/// transport codes in the order they are offered, their display names and options, and per
/// protocol whether it has an object, its raw data types and its telegram rule. The program
/// reads the built-in resource unless the ini file names a catalogue of its own.
class ProtocolCatalogue
{
public:
    /// One telegram the protocol gives every station.
    struct TelegramRule
    {
        std::string start;
        std::string length;
        std::string when;
    };
    struct ProtocolEntry
    {
        std::string code;
        std::vector<PROTOCOLNAMES> names;
        OptionMap options;
        bool hasObject = true;
        /// DATA TYPE (first) of a tag to its raw data type; "*" for any other.
        std::map<std::string, std::string> rawDataTypes;
        std::vector<TelegramRule> telegrams;
    };
    struct TransportEntry
    {
        std::string code;
        std::string name;
        OptionMap options;
        bool hasObject = true;
    };

    ProtocolCatalogue();
    ~ProtocolCatalogue();
    ProtocolCatalogue(const ProtocolCatalogue &) = delete;
    ProtocolCatalogue &operator=(const ProtocolCatalogue &) = delete;

    /// Reads a catalogue; null, with the reason in `errorMessage`, when it is not one.
    static std::shared_ptr<const ProtocolCatalogue> fromJson(const QByteArray &json,
                                                             QString *errorMessage = nullptr);
    /// The catalogue in use: the one installed, else the built-in one.
    static std::shared_ptr<const ProtocolCatalogue> current();
    /// Installs a catalogue for every protocol and transport object made from now on; null
    /// goes back to the built-in one.
    static void install(std::shared_ptr<const ProtocolCatalogue> catalogue);
    /// Reads and installs the catalogue file; false, keeping the one in use, when it cannot.
    static bool installFile(const QString &path, QString *errorMessage = nullptr);

    const std::vector<ProtocolEntry> &protocols() const { return m_protocols; }
    const std::vector<TransportEntry> &transports() const { return m_transports; }
    const ProtocolEntry *protocol(const std::string &code) const;
    const TransportEntry *transport(const std::string &code) const;
    /// The object of a code; null when the code is unknown or has none.
    IProtocol *protocolObject(const std::string &code) const;
    ITransport *transportObject(const std::string &code) const;

private:
    void makeObjects();

    std::vector<ProtocolEntry> m_protocols;
    std::vector<TransportEntry> m_transports;
    std::map<std::string, std::unique_ptr<IProtocol>> m_protocolObjects;
    std::map<std::string, std::unique_ptr<ITransport>> m_transportObjects;
};

} // namespace protocols

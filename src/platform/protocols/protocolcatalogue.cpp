// Copyright (c) Vistrel developers
#include "protocols/protocolcatalogue.h"

#include "protocols/iprotocol.h"
#include "protocols/itransport.h"
#include "records/configtag.h"
#include "records/stationconfiguration.h"
#include "records/telegram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>

// Reads protocol and transport descriptions from JSON and shares them as a read-only catalogue.
// fromJson() fills the entry vectors, and makeObjects() then wraps entries in interface objects
// that refer back to them. current() prefers an installed catalogue and otherwise loads the
// built-in one on first use, while installFile() goes through fromJson() and install(). Whoever
// holds the returned shared pointer keeps the entries and their objects alive.
static void initProtocolResources()
{
    // The macro cannot be used inside a namespace, so this function stands before protocols opens.
    Q_INIT_RESOURCE(protocols);
}

namespace protocols {

namespace {

constexpr char builtInCatalogue[] = ":/protocols/catalogue.json";
constexpr qint64 maxCatalogueBytes = 4 * 1024 * 1024;

std::string latin1(const QString &text)
{
    // Characters beyond Latin-1 have no form here, so catalogue texts must stay within that set.
    return text.toLatin1().toStdString();
}

OptionMap readOptions(const QJsonObject &object)
{
    OptionMap options;
    // A value that is not a JSON string reads as empty: the number 5 gives "", while "5" gives 5.
    for (auto it = object.begin(); it != object.end(); ++it)
        options[latin1(it.key())] = latin1(it.value().toString());
    return options;
}

// Answers from one catalogue entry and holds no data of its own, so it is valid only while that
// entry stays in place.
class CatalogueProtocol : public IProtocol
{
public:
    explicit CatalogueProtocol(const ProtocolCatalogue::ProtocolEntry &entry)
        : m_entry(entry)
    {}
    std::string code() const override { return m_entry.code; }
    std::vector<Telegram> stationTelegrams(const StationConfiguration &) const override
    {
        std::vector<Telegram> telegrams;
        // Numbers follow the order of the rules: three rules give 1, 2 and 3. The station is not
        // consulted, and the "when" text is passed on without being evaluated.
        int number = 1;
        for (const ProtocolCatalogue::TelegramRule &rule : m_entry.telegrams) {
            Telegram telegram;
            telegram.setNumber(number++);
            telegram.setStart(rule.start);
            telegram.setLength(rule.length);
            telegram.setWhen(rule.when);
            telegrams.push_back(telegram);
        }
        return telegrams;
    }
    std::string displayName() const override
    {
        // An empty "names" array leaves no name to show, so the code stands in.
        return m_entry.names.empty() ? m_entry.code : m_entry.names.front().name;
    }
    OptionMap stationOptions() const override { return m_entry.options; }
    std::string tagRawDataType(const ConfigTag &tag) const override
    {
        // An exact data type wins over the "*" entry, which covers all others; with neither, the
        // result is empty.
        const auto &types = m_entry.rawDataTypes;
        if (auto it = types.find(tag.dataType()); it != types.end())
            return it->second;
        if (auto it = types.find("*"); it != types.end())
            return it->second;
        return {};
    }

private:
    // A reference, not a copy: the catalogue owns both this object and the entry.
    const ProtocolCatalogue::ProtocolEntry &m_entry;
};

// The transport counterpart, bound to its entry in the same way.
class CatalogueTransport : public ITransport
{
public:
    explicit CatalogueTransport(const ProtocolCatalogue::TransportEntry &entry)
        : m_entry(entry)
    {}
    std::string code() const override { return m_entry.code; }
    std::string displayName() const override { return m_entry.name; }
    OptionMap transportOptions() const override { return m_entry.options; }

private:
    const ProtocolCatalogue::TransportEntry &m_entry;
};

// Guards both pointers below, as any thread may ask for the catalogue while another installs one.
QMutex s_currentLock;
// Null means that the built-in catalogue is in use.
std::shared_ptr<const ProtocolCatalogue> s_installed;
// Loaded on first need and then kept, even while another catalogue is installed.
std::shared_ptr<const ProtocolCatalogue> s_builtIn;

ProtocolCatalogue::ProtocolEntry readProtocol(const QJsonObject &object)
{
    ProtocolCatalogue::ProtocolEntry entry;
    entry.code = latin1(object.value(QLatin1String("code")).toString());
    const QJsonValue names = object.value(QLatin1String("names"));
    // An array holds [code, name] pairs, for several names under one protocol; otherwise the
    // single "name" is paired with the entry's code. A pair that is too short reads as empty
    // texts.
    if (names.isArray()) {
        for (const QJsonValue &pair : names.toArray()) {
            const QJsonArray parts = pair.toArray();
            entry.names.push_back({latin1(parts.at(0).toString()), latin1(parts.at(1).toString())});
        }
    } else {
        entry.names.push_back({entry.code, latin1(object.value(QLatin1String("name")).toString())});
    }
    entry.options = readOptions(object.value(QLatin1String("options")).toObject());
    // Only an explicit false withholds the object; a missing value counts as true.
    entry.hasObject = object.value(QLatin1String("object")).toBool(true);
    const QJsonObject raw = object.value(QLatin1String("rawDataTypes")).toObject();
    for (auto it = raw.begin(); it != raw.end(); ++it)
        entry.rawDataTypes[latin1(it.key())] = latin1(it.value().toString());
    // The order in the file is kept because stationTelegrams() numbers the telegrams by it.
    for (const QJsonValue &rule : object.value(QLatin1String("telegrams")).toArray()) {
        const QJsonObject fields = rule.toObject();
        entry.telegrams.push_back({latin1(fields.value(QLatin1String("start")).toString()),
                                   latin1(fields.value(QLatin1String("length")).toString()),
                                   latin1(fields.value(QLatin1String("when")).toString())});
    }
    return entry;
}

} // namespace

ProtocolCatalogue::ProtocolCatalogue() = default;
ProtocolCatalogue::~ProtocolCatalogue() = default;

std::shared_ptr<const ProtocolCatalogue> ProtocolCatalogue::fromJson(const QByteArray &json,
                                                                     QString *errorMessage)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // Text that does not parse gives a null document and ends here, as does valid JSON with an
    // array at the top.
    if (!document.isObject()) {
        if (errorMessage)
            *errorMessage = QCoreApplication::translate("ProtocolCatalogue",
                                                        "Not a protocol catalogue: %1")
                                .arg(parseError.errorString());
        return nullptr;
    }
    auto catalogue = std::make_shared<ProtocolCatalogue>();
    const QJsonObject root = document.object();
    // A missing list reads as an empty array, so "{}" is accepted and gives an empty catalogue.
    for (const QJsonValue &value : root.value(QLatin1String("protocols")).toArray()) {
        ProtocolEntry entry = readProtocol(value.toObject());
        // Lookups go by code, so an entry without one could not be addressed.
        if (!entry.code.empty())
            catalogue->m_protocols.push_back(std::move(entry));
    }
    for (const QJsonValue &value : root.value(QLatin1String("transports")).toArray()) {
        const QJsonObject object = value.toObject();
        TransportEntry entry;
        entry.code = latin1(object.value(QLatin1String("code")).toString());
        entry.name = latin1(object.value(QLatin1String("name")).toString());
        entry.options = readOptions(object.value(QLatin1String("options")).toObject());
        entry.hasObject = object.value(QLatin1String("object")).toBool(true);
        if (!entry.code.empty())
            catalogue->m_transports.push_back(std::move(entry));
    }
    // Must come after both loops: a later push_back could move the entries and leave the objects'
    // references dangling.
    catalogue->makeObjects();
    return catalogue;
}

void ProtocolCatalogue::makeObjects()
{
    // The objects refer to the entries, so the vectors must not grow after this.
    for (const ProtocolEntry &entry : m_protocols) {
        // When a code repeats, the first entry that allows an object supplies it; later ones stay
        // in the list only.
        if (entry.hasObject && !m_protocolObjects.count(entry.code))
            m_protocolObjects[entry.code] = std::make_unique<CatalogueProtocol>(entry);
    }
    for (const TransportEntry &entry : m_transports) {
        if (entry.hasObject && !m_transportObjects.count(entry.code))
            m_transportObjects[entry.code] = std::make_unique<CatalogueTransport>(entry);
    }
}

std::shared_ptr<const ProtocolCatalogue> ProtocolCatalogue::current()
{
    // Held during loading too, so two threads cannot both build the built-in catalogue. fromJson()
    // must therefore not take this lock, which is not recursive.
    QMutexLocker locker(&s_currentLock);
    if (s_installed)
        return s_installed;
    if (!s_builtIn) {
        // The resources must be registered before the ":/" path can be opened.
        initProtocolResources();
        QFile file(QString::fromLatin1(builtInCatalogue));
        if (file.open(QIODevice::ReadOnly))
            s_builtIn = fromJson(file.readAll());
        // A failed load is stored as an empty catalogue, so callers get no null pointer and the
        // load is not repeated.
        if (!s_builtIn)
            s_builtIn = std::make_shared<ProtocolCatalogue>();
    }
    return s_builtIn;
}

void ProtocolCatalogue::install(std::shared_ptr<const ProtocolCatalogue> catalogue)
{
    QMutexLocker locker(&s_currentLock);
    // Null brings back the built-in catalogue. Holders of the previous one keep it until they let
    // go.
    s_installed = std::move(catalogue);
}

bool ProtocolCatalogue::installFile(const QString &path, QString *errorMessage)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorMessage)
            *errorMessage = QCoreApplication::translate("ProtocolCatalogue",
                                                        "Cannot open protocol catalogue %1: %2")
                                .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    // Checked before reading so that an oversized file is not loaded into memory; exactly 4194304
    // bytes still pass.
    if (file.size() > maxCatalogueBytes) {
        if (errorMessage)
            *errorMessage = QCoreApplication::translate("ProtocolCatalogue",
                                                        "Protocol catalogue %1 is too large")
                                .arg(QDir::toNativeSeparators(path));
        return false;
    }
    QString reason;
    // Nothing is installed until parsing has succeeded, so a bad file leaves the catalogue in use
    // unchanged.
    auto catalogue = fromJson(file.readAll(), &reason);
    if (!catalogue) {
        if (errorMessage)
            *errorMessage = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
        return false;
    }
    install(std::move(catalogue));
    return true;
}

const ProtocolCatalogue::ProtocolEntry *ProtocolCatalogue::protocol(const std::string &code) const
{
    // The first match wins for a repeated code. The pointer leads into the vector and lasts only
    // as long as the catalogue.
    for (const ProtocolEntry &entry : m_protocols) {
        if (entry.code == code)
            return &entry;
    }
    return nullptr;
}

const ProtocolCatalogue::TransportEntry *
ProtocolCatalogue::transport(const std::string &code) const
{
    for (const TransportEntry &entry : m_transports) {
        if (entry.code == code)
            return &entry;
    }
    return nullptr;
}

IProtocol *ProtocolCatalogue::protocolObject(const std::string &code) const
{
    // Null covers both an unknown code and an entry whose "object" is false. The catalogue keeps
    // ownership.
    const auto it = m_protocolObjects.find(code);
    return it == m_protocolObjects.end() ? nullptr : it->second.get();
}

ITransport *ProtocolCatalogue::transportObject(const std::string &code) const
{
    const auto it = m_transportObjects.find(code);
    return it == m_transportObjects.end() ? nullptr : it->second.get();
}

} // namespace protocols

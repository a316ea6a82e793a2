// Copyright (c) Vistrel developers
#include "shell/displaysettings.h"

#include "crypto/cipherkeys.h"
#include "core/inifile.h"
#include "shell/logging.h"

#include <QCoreApplication>
#include <QNetworkProxyFactory>

#include <limits>

namespace {
// Moves the workstation settings between an ini file and a DisplaySettings object. Most settings
// are rows in tables that pair a key with a member pointer, and the loops of `read` and `write`
// walk the same tables, so a row added there is both loaded and stored. Keys that need a
// conversion, a range test or a condition are handled one by one beside the loops. The proxy
// password is deciphered on the way in and enciphered on the way out, and `applyMapProxy` hands
// the loaded proxy values to Qt.
constexpr int lowestCompression = -1;
constexpr int highestCompression = 9;

// The member pointer names a field without an object, so the same row serves the fresh object in
// `read` and `this` in `write`.
struct TextKey
{
    const char *key;
    QString DisplaySettings::*member;
};

struct BoolKey
{
    const char *key;
    bool DisplaySettings::*member;
};

struct IntKey
{
    const char *key;
    int DisplaySettings::*member;
};

// The keys that are stored as they are held. Their defaults are those of the struct.
const TextKey textKeys[] = {
    {"MTWebAddress", &DisplaySettings::mtWebAddress},
    {"LumaExportWebAddress", &DisplaySettings::lumaExportWebAddress},
    {"WeatherInfoWebAddress", &DisplaySettings::weatherInfoWebAddress},
    {"Map/DefaultLatitude", &DisplaySettings::mapDefaultLatitude},
    {"Map/DefaultLongitude", &DisplaySettings::mapDefaultLongitude},
    {"Map/StreetTiles", &DisplaySettings::streetTiles},
    {"Map/SatelliteTiles", &DisplaySettings::satelliteTiles},
    {"Map/TerrainTiles", &DisplaySettings::terrainTiles},
    {"Map/OpenStreetMapTiles", &DisplaySettings::openStreetMapTiles},
    {"WMS/Host", &DisplaySettings::wmsHost},
    {"WMS/SLD", &DisplaySettings::wmsSld},
    {"WMS/Version", &DisplaySettings::wmsVersion},
    {"WMS/Format", &DisplaySettings::wmsFormat},
    {"WMS/SRS", &DisplaySettings::wmsSrs},
    {"WMS/Exceptions", &DisplaySettings::wmsExceptions},
    {"WMS/Layers", &DisplaySettings::wmsLayers},
    {"WMS/Style", &DisplaySettings::wmsStyle},
    {"WMS/Service", &DisplaySettings::wmsService},
    {"WMS/DefaultLayer", &DisplaySettings::wmsDefaultLayer},
    {"WMST/Host", &DisplaySettings::wmstHost},
    {"WMST/SLD", &DisplaySettings::wmstSld},
    {"WMST/Version", &DisplaySettings::wmstVersion},
    {"WMST/Format", &DisplaySettings::wmstFormat},
    {"WMST/SRS", &DisplaySettings::wmstSrs},
    {"WMST/Exceptions", &DisplaySettings::wmstExceptions},
    {"WMST/Layers", &DisplaySettings::wmstLayers},
    {"WMST/Style", &DisplaySettings::wmstStyle},
    {"WMST/Service", &DisplaySettings::wmstService},
    {"WMST/TileMatrixSet", &DisplaySettings::wmstTileMatrixSet},
    {"REDUNDANCY/TCPIPAddress", &DisplaySettings::alternateTcpipAddress},
    {"MAP/ProxyHostName", &DisplaySettings::proxyHostName},
    {"MAP/ProxyUsername", &DisplaySettings::proxyUsername},
};

const BoolKey boolKeys[] = {
    {"UseStdReportModule", &DisplaySettings::useStdReportModule},
    {"Logon/RememberLastUser", &DisplaySettings::rememberLastUser},
    {"MovingReport", &DisplaySettings::movingReport},
    {"MovingGraph", &DisplaySettings::movingGraph},
    {"QtGraphModule", &DisplaySettings::qtGraphModule},
    {"ShowUser", &DisplaySettings::showUser},
    {"REDUNDANCY/UseRDD", &DisplaySettings::useRedundancy},
    {"MAP/EnableProxy", &DisplaySettings::proxyEnabled},
    {"CACHE/UseCache", &DisplaySettings::useCache},
};

// These go through `readInt`, so a present value that is not a number gives 0 and not the default
// of the struct.
const IntKey intKeys[] = {
    {"MaintenanceTool", &DisplaySettings::maintenanceTool},
    {"Map/StatusIconStyle", &DisplaySettings::statusIconStyle},
    {"Map/DefaultZoomLevel", &DisplaySettings::mapDefaultZoomLevel},
    {"MAP/ProxyPort", &DisplaySettings::proxyPort},
};

// The bounding boxes may hold vertical bars: an unquoted comma in an ini value would split it
// into a list, so hand-edited files separate the numbers with "|".
const TextKey boundingBoxKeys[] = {
    {"WMS/BoundingBox", &DisplaySettings::wmsBoundingBox},
    {"WMST/BoundingBox", &DisplaySettings::wmstBoundingBox},
};

struct ProxyTypeName
{
    QNetworkProxy::ProxyType type;
    const char *text;
};

// The plain HTTP type has no row: it is what both lookups fall back to. The texts are marked for
// the "MainWindow" context because `proxyTypeFromText` translates them in that context.
const ProxyTypeName proxyTypeNames[] = {
    {QNetworkProxy::Socks5Proxy, QT_TRANSLATE_NOOP("MainWindow", "Socks5")},
    {QNetworkProxy::HttpCachingProxy, QT_TRANSLATE_NOOP("MainWindow", "Http Caching")},
    {QNetworkProxy::FtpCachingProxy, QT_TRANSLATE_NOOP("MainWindow", "Ftp Caching")},
};
// Written but not searched for: when "Http" is read back it matches no row and so ends at the HTTP
// fallback.
const char httpProxyText[] = QT_TRANSLATE_NOOP("MainWindow", "Http");

QString key(const char *text)
{
    return QLatin1String(text);
}

/// A value that does not read as a number gives 0, as does a missing key without default.
qint64 readNumber(const IniFile &file, const QString &name, qint64 defaultValue)
{
    // Only a missing key takes the default. A key that is present with an empty text fails the
    // conversion below and gives 0.
    if (!file.contains(name))
        return defaultValue;
    bool ok = false;
    const qint64 number = file.text(name).trimmed().toLongLong(&ok);
    return ok ? number : 0;
}

/// A port outside 0..65535 counts as no port, rather than as another port.
quint16 readPort(const IniFile &file, const QString &name)
{
    // Read as 64 bits so that the range is tested before narrowing: 70000 cast straight to 16 bits
    // would become port 4464.
    const qint64 number = readNumber(file, name, 0);
    if (number < 0 || number > std::numeric_limits<quint16>::max()) {
        qCWarning(lcShellSettings) << name << "out of range:" << number;
        return 0;
    }
    return quint16(number);
}

// A number that does not fit an int is treated like unreadable text: 3000000000 gives 0, even
// where the default is 8.
int readInt(const IniFile &file, const QString &name, int defaultValue)
{
    const qint64 number = readNumber(file, name, defaultValue);
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return 0;
    return int(number);
}

// Reading and writing both take their cipher from here, so they agree on the key and the integrity
// mode. The SHA-1 hash kept with the text lets deciphering notice a damaged value.
SimpleCrypt passwordCipher()
{
    SimpleCrypt cipher = CipherKeys::cipher(CipherRole::Settings);
    cipher.setIntegrityProtectionMode(SimpleCrypt::IntegrityProtectionMode::IntegritySha1);
    return cipher;
}

// Has three outcomes: the deciphered text, the stored text itself when it is not in the cipher's
// format, or an empty password with a warning. The warning leaves out the stored value.
QString readPassword(const IniFile &file)
{
    const QString stored = file.text(QStringLiteral("MAP/ProxyPassword"));
    if (stored.isEmpty())
        return {};
    SimpleCrypt cipher = passwordCipher();
    const QString plain = cipher.decryptToString(stored);
    // `write` stores an empty password as empty text, which has already returned above, so an
    // empty result here counts as a failure and `lastError` tells which one.
    if (!plain.isEmpty())
        return plain;
    // A password typed into the file by hand is taken as it stands; the next write ciphers it.
    if (cipher.lastError() == SimpleCrypt::Error::CipherBadVersion)
        return stored;
    qCWarning(lcShellSettings) << "the proxy password does not decipher; it is left empty";
    return {};
}
} // namespace

DisplaySettings DisplaySettings::read(const IniFile &file)
{
    DisplaySettings settings;
    // The object is fresh, so the member still holds its initialiser and can be passed as the
    // default for a missing key.
    for (const TextKey &entry : textKeys)
        settings.*entry.member = file.text(key(entry.key), settings.*entry.member);
    for (const TextKey &entry : boundingBoxKeys) {
        // Turns "4|51|5|52" into "4,51,5,52", the form the members hold; `write` does the reverse.
        settings.*entry.member =
            file.text(key(entry.key)).replace(QLatin1Char('|'), QLatin1Char(','));
    }
    // `toBool` takes an empty text, "0" and "false" in any case as false, and other text as true.
    for (const BoolKey &entry : boolKeys)
        settings.*entry.member = file.value(key(entry.key), settings.*entry.member).toBool();
    for (const IntKey &entry : intKeys)
        settings.*entry.member = readInt(file, key(entry.key), settings.*entry.member);

    settings.tcpipPort = readPort(file, QStringLiteral("TCPIPPort"));
    settings.tcpipAddress = file.text(QStringLiteral("TCPIPAddress"));
    // Stays 64 bits wide until the range test below: narrowed at once, 65541 would pass as level
    // 5.
    const qint64 compression = readNumber(file, QStringLiteral("Compressie"), 0);
    settings.iconSize = readInt(file, QStringLiteral("IconSize"), 0);
    settings.lastUser = file.text(QStringLiteral("Logon/LastUser"));
    settings.mapType = file.text(QStringLiteral("Map/MapType"), settings.mapType);
    settings.alternateTcpipPort = readPort(file, QStringLiteral("REDUNDANCY/TCPIPPort"));
    settings.proxyType = proxyTypeFromText(file.text(QStringLiteral("MAP/ProxyType")));
    settings.proxyPassword = readPassword(file);
    settings.title = file.text(QStringLiteral("Titel"));
    settings.helpViewer = file.text(QStringLiteral("Help/Viewer"), settings.helpViewer);
    settings.updateClientSha256 = file.text(QStringLiteral("Update/ClientSHA256"));
    const QStringList programs =
        file.value(QStringLiteral("Execute/AllowedPrograms")).toStringList();
    for (const QString &program : programs) {
        // An empty value can convert to a list of one empty text, which must not become an entry.
        // The rest is trimmed because `ExternalCommand` compares names exactly, and a blank after
        // a comma would keep an entry from matching.
        if (!program.trimmed().isEmpty())
            settings.allowedPrograms << program.trimmed();
    }

    // By now 0 stands for a missing, unreadable or out-of-range port alike, so all of these end at
    // the default port. The alternate port has no such step and keeps its 0.
    if (settings.tcpipPort == 0)
        settings.tcpipPort = defaultPort;
    if (settings.tcpipAddress.isEmpty())
        settings.tcpipAddress = QStringLiteral("localhost");
    // Both ends count as valid: -1 and 9 are kept, while -2 and 10 turn compression off instead of
    // being moved to the nearest level.
    const bool compressionValid =
        compression >= lowestCompression && compression <= highestCompression;
    settings.compression = compressionValid ? qint16(compression) : qint16(0);
    return settings;
}

// Not const, because an empty map type is replaced in the object too, so memory and file hold the
// same value afterwards.
void DisplaySettings::write(IniFile &file)
{
    if (mapType.isEmpty())
        mapType = QLatin1String(defaultMapType);

    file.setValue(QStringLiteral("TCPIPPort"), QString::number(tcpipPort));
    file.setValue(QStringLiteral("TCPIPAddress"), tcpipAddress);
    file.setValue(QStringLiteral("Compressie"), int(compression));
    // A negative size is stored as 0, the default size; the member itself keeps its value.
    file.setValue(QStringLiteral("IconSize"), qMax(0, iconSize));
    if (rememberLastUser)
        file.setValue(QStringLiteral("Logon/LastUser"), lastUser);
    file.setValue(QStringLiteral("Map/MapType"), mapType);
    file.setValue(QStringLiteral("REDUNDANCY/TCPIPPort"), int(alternateTcpipPort));
    file.setValue(QStringLiteral("MAP/ProxyType"), proxyTypeText(proxyType));
    // An empty password is stored as empty text and not enciphered, so that `readPassword`
    // recognises it without deciphering.
    file.setValue(QStringLiteral("MAP/ProxyPassword"),
                  proxyPassword.isEmpty() ? QString()
                                          : passwordCipher().encryptToString(proxyPassword));
    for (const TextKey &entry : textKeys)
        file.setValue(key(entry.key), this->*entry.member);
    for (const TextKey &entry : boundingBoxKeys) {
        // Works on a copy, since `replace` changes the string in place and the member has to keep
        // its commas.
        QString box = this->*entry.member;
        file.setValue(key(entry.key), box.replace(QLatin1Char(','), QLatin1Char('|')));
    }
    for (const BoolKey &entry : boolKeys)
        file.setValue(key(entry.key), this->*entry.member);
    for (const IntKey &entry : intKeys)
        file.setValue(key(entry.key), this->*entry.member);
}

// A type without a row, such as `NoProxy`, also gives "Http" and is therefore read back as the
// HTTP proxy.
QString DisplaySettings::proxyTypeText(QNetworkProxy::ProxyType type)
{
    for (const ProxyTypeName &name : proxyTypeNames) {
        if (name.type == type)
            return QLatin1String(name.text);
    }
    return QLatin1String(httpProxyText);
}

QNetworkProxy::ProxyType DisplaySettings::proxyTypeFromText(const QString &text)
{
    for (const ProxyTypeName &name : proxyTypeNames) {
        // Translated into the language in use now, so a translated text in the file is recognised
        // only while that language is active; the English text matches in each.
        const QString translated = QCoreApplication::translate("MainWindow", name.text);
        if (text.compare(QLatin1String(name.text), Qt::CaseInsensitive) == 0 ||
            text.compare(translated, Qt::CaseInsensitive) == 0)
            return name.type;
    }
    return QNetworkProxy::HttpProxy;
}

void DisplaySettings::applyMapProxy() const
{
    // A host name of nothing but blanks counts as none.
    if (!proxyEnabled || proxyHostName.trimmed().isEmpty()) {
        // This also replaces an application proxy set by an earlier call, so a proxy that is
        // switched off stops applying without a restart.
        QNetworkProxyFactory::setUseSystemConfiguration(true);
        return;
    }
    QNetworkProxy proxy(proxyType, proxyHostName.trimmed(), quint16(proxyPort));
    if (!proxyUsername.isEmpty())
        proxy.setUser(proxyUsername);
    if (!proxyPassword.isEmpty())
        proxy.setPassword(proxyPassword);
    // Applies to the whole process: a socket that has no proxy setting of its own uses it from now
    // on.
    QNetworkProxy::setApplicationProxy(proxy);
}

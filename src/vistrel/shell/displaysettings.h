// Copyright (c) Vistrel developers
#pragma once
#include <QNetworkProxy>
#include <QString>
#include <QStringList>

class IniFile;

/// The workstation settings of the operator display as its ini file holds them: servers,
/// compression, module choices, the map with its WMS and WMTS layers, the map proxy, the cache
/// and what the log-on remembers. A missing key gives its default; a value that does not read
/// as a number gives 0. The fix-ups of `read` make a usable server address, port and
/// compression out of anything the file holds.
struct DisplaySettings
{
    static constexpr quint16 defaultPort = 6178;
    static constexpr char defaultMapType[] = "nokia";
    /// The public street map's tile addresses.
    static constexpr char publicStreetTiles[] = "https://tile.openstreetmap.org/{z}/{x}/{y}.png";

    quint16 tcpipPort = defaultPort;
    QString tcpipAddress = QStringLiteral("localhost");
    /// The qCompress level asked for in list requests: -1 (default level) to 9, 0 none.
    qint16 compression = 0;
    /// Icon size of the tool bars and module windows in pixels; 0 the default size.
    int iconSize = 0;
    bool useStdReportModule = false;
    bool rememberLastUser = false;
    QString lastUser;
    QString mtWebAddress;
    /// 0 the digital-maintenance service, any other value another maintenance tool.
    int maintenanceTool = 0;
    QString lumaExportWebAddress;
    QString weatherInfoWebAddress;
    int statusIconStyle = 0;
    QString mapType = QLatin1String(defaultMapType);
    QString mapDefaultLatitude = QStringLiteral("51.774346");
    QString mapDefaultLongitude = QStringLiteral("4.630651");
    int mapDefaultZoomLevel = 8;
    bool movingReport = true;
    bool movingGraph = true;
    bool qtGraphModule = true;
    bool showUser = false;

    QString wmsBoundingBox; ///< numbers separated by commas
    QString wmsHost;
    QString wmsSld;
    QString wmsVersion = QStringLiteral("1.1.1");
    QString wmsFormat = QStringLiteral("image/png");
    QString wmsSrs = QStringLiteral("EPSG:4326");
    QString wmsExceptions = QStringLiteral("application/vnd.ogc.se_inimage");
    QString wmsLayers;
    QString wmsStyle;
    QString wmsService = QStringLiteral("WMS");
    QString wmsDefaultLayer;

    QString wmstBoundingBox; ///< numbers separated by commas
    QString wmstHost;
    QString wmstSld;
    QString wmstVersion = QStringLiteral("1.0.0");
    QString wmstFormat = QStringLiteral("image/png");
    QString wmstSrs = QStringLiteral("EPSG:900913");
    QString wmstExceptions = QStringLiteral("application/vnd.ogc.se_inimage");
    QString wmstLayers;
    QString wmstStyle;
    QString wmstService = QStringLiteral("WMST");
    QString wmstTileMatrixSet = QStringLiteral("EPSG:900913");

    bool useRedundancy = false; ///< an alternate server is configured
    quint16 alternateTcpipPort = 0;
    QString alternateTcpipAddress;

    bool proxyEnabled = false;
    QNetworkProxy::ProxyType proxyType = QNetworkProxy::HttpProxy;
    int proxyPort = 0;
    QString proxyHostName;
    QString proxyUsername;
    /// Plain text in memory only; the file holds it enciphered.
    QString proxyPassword;

    bool useCache = true;

    /// Address templates of the map tiles ("Map/StreetTiles", "Map/SatelliteTiles",
    /// "Map/TerrainTiles", "Map/OpenStreetMapTiles"), "{z}", "{x}" and "{y}" standing for
    /// the tile; empty: the map draws offline tiles.
    QString streetTiles = QLatin1String(publicStreetTiles);
    QString satelliteTiles;
    QString terrainTiles;
    QString openStreetMapTiles = QLatin1String(publicStreetTiles);

    // Read, never written: edited by hand.
    /// The main window's title when not blank ("Titel").
    QString title;
    /// The help viewer program ("Help/Viewer").
    QString helpViewer = QStringLiteral("assistant");
    /// The hexadecimal SHA-256 of the update client that may be started ("Update/ClientSHA256");
    /// empty: a downloaded client is never started.
    QString updateClientSha256;
    /// The programs that the EXECUTE command keyword may start, each exactly as a command names
    /// it ("Execute/AllowedPrograms", separated by commas; quote an entry that holds a comma);
    /// empty: no program starts.
    QStringList allowedPrograms;

    /// Every key of the file with its default and fix-up.
    static DisplaySettings read(const IniFile &file);
    /// Stores every key but the hand-edited ones; the proxy password enciphered. The last user
    /// is stored only while it is to be remembered; an empty map type becomes "nokia" first.
    void write(IniFile &file);

    /// Makes the map proxy the application's proxy while it is enabled with a host; else the
    /// system's configuration applies.
    void applyMapProxy() const;

    /// The stored text of a proxy type: English, whatever the language.
    static QString proxyTypeText(QNetworkProxy::ProxyType type);
    /// Reads the English text, and the translated one that older files may hold, ignoring
    /// case; anything else is the plain HTTP proxy.
    static QNetworkProxy::ProxyType proxyTypeFromText(const QString &text);
};

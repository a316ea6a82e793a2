// Copyright (c) Vistrel developers
#pragma once
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

class GeoMappingManager;

/// A map service chosen by name, with its parameters: "nokia" (address templates
/// "StreetTiles", "SatelliteTiles" and "TerrainTiles"), "openstreetmap" ("OpenStreetMapTiles"),
/// "wms" (GetMap per tile), "wmsTiled" (WMTS GetTile) and "offline" (tiles drawn here). An
/// empty address template draws offline tiles. Program-wide default parameters (the tile
/// addresses of the settings) apply to every provider; a provider's own parameters override
/// them.
class GeoServiceProvider : public QObject
{
    Q_OBJECT
public:
    using Parameters = QMap<QString, QVariant>;
    enum class Error { NoError, NotSupportedError };

    explicit GeoServiceProvider(const QString &providerName, const Parameters &parameters = {},
                                QObject *parent = nullptr);
    ~GeoServiceProvider() override;

    static QStringList availableServiceProviders();
    /// Replaces the program-wide defaults; providers made afterwards use them.
    static void setDefaultParameters(const Parameters &parameters);
    static Parameters defaultParameters();

    QString providerName() const { return m_name; }
    /// Null for a name that is not available.
    GeoMappingManager *mappingManager() const { return m_manager; }
    Error error() const { return m_manager ? Error::NoError : Error::NotSupportedError; }
    QString errorString() const;

private:
    QString m_name;
    GeoMappingManager *m_manager = nullptr; ///< child
};

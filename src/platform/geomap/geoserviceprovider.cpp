// Copyright (c) Vistrel developers
#include "geomap/geoserviceprovider.h"

#include "geomap/geomappingmanager.h"
#include "geomap/logging.h"
#include "geomap/offlinetilesource.h"
#include "geomap/wmstilesource.h"
#include "geomap/wmtstilesource.h"
#include "geomap/xyztilesource.h"

#include <memory>

namespace {

// Turns a service name and parameters into a tile source and gives that to a mapping manager,
// which the provider owns as its child. The program-wide defaults live in one static map; each
// provider copies them when it is constructed and lays its own parameters over the copy. An
// unknown name leaves the manager null, and both the error code and the error text are derived
// from that pointer.
GeoServiceProvider::Parameters &defaults()
{
    static GeoServiceProvider::Parameters parameters;
    return parameters;
}

// A missing key yields an invalid variant and so an empty string: an absent parameter and an empty
// one look alike to the source.
QString textOf(const GeoServiceProvider::Parameters &parameters, const char *key)
{
    return parameters.value(QLatin1String(key)).toString();
}

// Map types of the street, satellite and terrain tiles.
constexpr int satelliteMapDay = 2;
constexpr int terrainMap = 4;

// Names are compared with case, so "wmstiled" finds nothing and gives null. A new service needs a
// branch here and an entry in availableServiceProviders().
std::unique_ptr<GeoTileSource> sourceFor(const QString &name,
                                         const GeoServiceProvider::Parameters &parameters)
{
    if (name == QLatin1String("nokia")) {
        return std::make_unique<XyzTileSource>(
            name, textOf(parameters, "StreetTiles"),
            QHash<int, QString>{{satelliteMapDay, textOf(parameters, "SatelliteTiles")},
                                {terrainMap, textOf(parameters, "TerrainTiles")}});
    }
    if (name == QLatin1String("openstreetmap"))
        return std::make_unique<XyzTileSource>(name, textOf(parameters, "OpenStreetMapTiles"));
    if (name == QLatin1String("wms"))
        return std::make_unique<WmsTileSource>(name, parameters);
    if (name == QLatin1String("wmsTiled"))
        return std::make_unique<WmtsTileSource>(name, parameters);
    if (name == QLatin1String("offline"))
        return std::make_unique<OfflineTileSource>();
    return nullptr;
}

} // namespace

GeoServiceProvider::GeoServiceProvider(const QString &providerName, const Parameters &parameters,
                                       QObject *parent)
    : QObject(parent)
    , m_name(providerName)
{
    // A copy, so that this provider's parameters do not leak into the defaults. Inserting replaces
    // the value of an equal key, even when the new value is empty.
    Parameters merged = defaults();
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        merged.insert(it.key(), it.value());
    std::unique_ptr<GeoTileSource> source = sourceFor(providerName, merged);
    if (!source) {
        qCWarning(lcGeoMap) << "no map service is named" << providerName;
        return;
    }
    // Parameter values are not logged: "mapping.proxy" carries the proxy password.
    qCDebug(lcGeoMap) << "map service" << providerName << "with parameters" << merged.keys();
    // The manager takes over the source, and is itself deleted with this object as its parent.
    m_manager = new GeoMappingManager(std::move(source), this);
}

GeoServiceProvider::~GeoServiceProvider() = default;

QStringList GeoServiceProvider::availableServiceProviders()
{
    return {QStringLiteral("nokia"), QStringLiteral("openstreetmap"), QStringLiteral("wms"),
            QStringLiteral("wmsTiled"), QStringLiteral("offline")};
}

void GeoServiceProvider::setDefaultParameters(const Parameters &parameters)
{
    // The whole map is exchanged, not merged: a default that the new map lacks is gone.
    defaults() = parameters;
}

GeoServiceProvider::Parameters GeoServiceProvider::defaultParameters()
{
    return defaults();
}

QString GeoServiceProvider::errorString() const
{
    return m_manager ? QString() : tr("No map service is named \"%1\".").arg(m_name);
}

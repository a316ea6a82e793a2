// Copyright (c) Vistrel developers
#include "geomap/wmtstilesource.h"

#include <QUrlQuery>

// Builds GetTile addresses from settings that the constructor reads once and nothing changes
// later. For each key, address() copies the service address, adds the fixed request names, the
// configured texts and the tile's level, row and column to its query, and marks the result as a
// network address.
WmtsTileSource::WmtsTileSource(const QString &provider, const Parameters &parameters)
    : m_service(serviceAddress(text(parameters, QStringLiteral("Host")),
                               text(parameters, QStringLiteral("SLD")), provider))
    , m_version(text(parameters, QStringLiteral("Version"), QStringLiteral("1.0.0")))
    , m_layers(text(parameters, QStringLiteral("Layers")))
    , m_style(text(parameters, QStringLiteral("Style")))
    , m_format(text(parameters, QStringLiteral("FORMAT"), QStringLiteral("image/png")))
    , m_matrixSet(text(parameters, QStringLiteral("TileMatrixSet"), QStringLiteral("EPSG:900913")))
{}

GeoTileAddress WmtsTileSource::address(const GeoTileKey &key) const
{
    GeoTileAddress address;
    // Without a service address the result stays unfilled, with no partial URL in it.
    if (m_service.isEmpty())
        return address;
    QUrl url = m_service;
    // Items already in the service address are carried over, since setQuery() replaces the whole
    // query.
    QUrlQuery query(url);
    // The settings name this service "WMST"; the request itself is always a WMTS one.
    addItem(query, QStringLiteral("SERVICE"), QStringLiteral("WMTS"));
    addItem(query, QStringLiteral("REQUEST"), QStringLiteral("GetTile"));
    addItem(query, QStringLiteral("VERSION"), m_version);
    addItem(query, QStringLiteral("LAYER"), layerFor(m_layers, key.mapType));
    addItem(query, QStringLiteral("STYLE"), m_style);
    addItem(query, QStringLiteral("FORMAT"), m_format);
    addItem(query, QStringLiteral("TILEMATRIXSET"), m_matrixSet);
    // With the default matrix set, level 3 is named "EPSG:900913:3".
    addItem(query, QStringLiteral("TILEMATRIX"),
            m_matrixSet + QLatin1Char(':') + QString::number(key.zoom));
    // The row is the key's y and the column its x, both passed on without flipping.
    addItem(query, QStringLiteral("TILEROW"), QString::number(key.y));
    addItem(query, QStringLiteral("TILECOL"), QString::number(key.x));
    url.setQuery(query);
    address.kind = GeoTileAddress::Kind::Network;
    address.url = url;
    return address;
}

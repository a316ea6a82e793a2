// Copyright (c) Vistrel developers
#pragma once
#include "geomap/geotilesource.h"

/// Tiles of a Web Map Tile Service in its key-value form: one GetTile request per tile at the
/// service address "Host" + "/" + "SLD", the tile matrix named by the matrix set, ":" and the
/// level. Map type n draws entry n of the "|"-separated "Layers".
class WmtsTileSource : public GeoTileSource
{
public:
    WmtsTileSource(const QString &provider, const Parameters &parameters);

    GeoTileAddress address(const GeoTileKey &key) const override;

private:
    QUrl m_service;
    QString m_version;
    QString m_layers;
    QString m_style;
    QString m_format;
    QString m_matrixSet;
};

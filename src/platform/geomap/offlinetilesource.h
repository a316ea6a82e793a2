// Copyright (c) Vistrel developers
#pragma once
#include "geomap/geotilesource.h"

#include <QColor>
#include <QImage>

/// Tiles drawn here, without a network: a plain ground in a colour per map type with a thin
/// grid, the same pixels every time. For tests, the demo and map services without an address.
class OfflineTileSource : public GeoTileSource
{
public:
    GeoTileAddress address(const GeoTileKey &key) const override;

    /// The picture of a tile.
    static QImage tileImage(const GeoTileKey &key);
    /// The ground colour of a map type, away from the grid lines.
    static QColor groundColor(int mapType);
};

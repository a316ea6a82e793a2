// Copyright (c) Vistrel developers
#include "geomap/offlinetilesource.h"

#include "geomap/webmercator.h"

#include <QPainter>

namespace {
constexpr int gridStep = 64;    // pixels between the thin grid lines inside a tile
constexpr int gridDarker = 108; // percent: grid lines a shade darker than the ground
constexpr int edgeDarker = 125; // tile edges darker still, so that tiles can be told apart
} // namespace

GeoTileAddress OfflineTileSource::address(const GeoTileKey &) const
{
    GeoTileAddress address;
    address.kind = GeoTileAddress::Kind::Offline;
    return address;
}

QColor OfflineTileSource::groundColor(int mapType)
{
    switch (mapType) {
    case 2: // satellite by day
    case 3: // satellite by night
        return QColor(58, 84, 64);
    case 4: // terrain
        return QColor(221, 232, 200);
    case 5: // hybrid
        return QColor(76, 98, 80);
    default:
        return QColor(238, 234, 224);
    }
}

QImage OfflineTileSource::tileImage(const GeoTileKey &key)
{
    using webmercator::tileSize;
    QImage image(tileSize, tileSize, QImage::Format_RGB32);
    const QColor ground = groundColor(key.mapType);
    image.fill(ground);
    QPainter painter(&image);
    painter.setPen(ground.darker(gridDarker));
    for (int at = gridStep; at < tileSize; at += gridStep) {
        painter.drawLine(at, 0, at, tileSize - 1);
        painter.drawLine(0, at, tileSize - 1, at);
    }
    painter.setPen(ground.darker(edgeDarker));
    painter.drawLine(0, 0, tileSize - 1, 0);
    painter.drawLine(0, 0, 0, tileSize - 1);
    return image;
}

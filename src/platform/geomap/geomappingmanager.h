// Copyright (c) Vistrel developers
#pragma once
#include "geomap/geotilekey.h"

#include <QCache>
#include <QImage>
#include <QObject>

#include <memory>

class GeoTileFetcher;
class GeoTileSource;

/// The tiles of one map service for the maps drawn on it: keeps the tiles at hand in memory,
/// draws offline tiles and has the others downloaded. Zoom levels run from 0 to 18.
class GeoMappingManager : public QObject
{
    Q_OBJECT
public:
    explicit GeoMappingManager(std::unique_ptr<GeoTileSource> source, QObject *parent = nullptr);
    ~GeoMappingManager() override;

    qreal minimumZoomLevel() const { return 0; }
    qreal maximumZoomLevel() const { return 18; }

    /// The picture of a tile when it is at hand (drawing an offline tile at once); null while
    /// it is still to be downloaded, or when the service has none for it.
    QImage tile(const GeoTileKey &key);
    /// Only what is in memory; never draws or downloads.
    QImage cachedTile(const GeoTileKey &key) const;
    /// Replaces the tiles that `requester` (a map) wants downloaded, most wanted first.
    /// Tiles no longer wanted by anyone are dropped or their downloads cancelled.
    void setWantedTiles(const void *requester, const QVector<GeoTileKey> &keys);
    /// The requester wants nothing more (a map that goes).
    void forgetRequester(const void *requester);
    /// Drops the tiles kept in memory; they are drawn or read again when next shown.
    void releaseMemory() { m_memory.clear(); }

signals:
    /// A downloaded tile is at hand.
    void tileReady(const GeoTileKey &key);

private:
    void store(const GeoTileKey &key, const QImage &image);

    std::unique_ptr<GeoTileSource> m_source;
    GeoTileFetcher *m_fetcher = nullptr;
    QCache<GeoTileKey, QImage> m_memory; ///< cost in kilobytes
};

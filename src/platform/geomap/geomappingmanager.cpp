// Copyright (c) Vistrel developers
#include "geomap/geomappingmanager.h"

#include "geomap/geotilefetcher.h"
#include "geomap/geotilesource.h"
#include "geomap/offlinetilesource.h"

namespace {
// Serves tiles from a cache in memory that two routes fill: downloads, which the fetcher hands
// over by signal and which are then announced, and offline tiles, drawn on demand inside tile().
// Maps state what they want downloaded, and only keys not in memory are passed on to the fetcher.
constexpr int memoryKilobytes = 96 * 1024; // about 380 tiles of 256 x 256
constexpr int bytesPerKilobyte = 1024;
} // namespace

GeoMappingManager::GeoMappingManager(std::unique_ptr<GeoTileSource> source, QObject *parent)
    : QObject(parent)
    , m_source(std::move(source))
    , m_fetcher(new GeoTileFetcher(*m_source, this))
    , m_memory(memoryKilobytes)
{
    qRegisterMetaType<GeoTileKey>();
    connect(m_fetcher, &GeoTileFetcher::tileFetched, this,
            [this](const GeoTileKey &key, const QImage &image) {
                store(key, image);
                emit tileReady(key);
            });
}

GeoMappingManager::~GeoMappingManager()
{
    delete m_fetcher; // before the source it reads
    m_fetcher = nullptr;
}

void GeoMappingManager::store(const GeoTileKey &key, const QImage &image)
{
    // A 256 x 256 picture of 4 bytes a pixel costs 256; one under a kilobyte still counts as 1, so
    // no entry is free.
    const int cost = std::max(1, int(image.sizeInBytes() / bytesPerKilobyte));
    m_memory.insert(key, new QImage(image), cost);
}

QImage GeoMappingManager::cachedTile(const GeoTileKey &key) const
{
    const QImage *image = m_memory.object(key);
    return image ? *image : QImage();
}

QImage GeoMappingManager::tile(const GeoTileKey &key)
{
    if (const QImage *image = m_memory.object(key))
        return *image;
    if (m_source->address(key).kind != GeoTileAddress::Kind::Offline)
        return {};
    // Returned from the local copy, since the cache owns what it is given and may delete it at
    // once. No tileReady: the caller already has the picture.
    const QImage drawn = OfflineTileSource::tileImage(key);
    store(key, drawn);
    return drawn;
}

void GeoMappingManager::setWantedTiles(const void *requester, const QVector<GeoTileKey> &keys)
{
    QVector<GeoTileKey> missing;
    missing.reserve(keys.size());
    for (const GeoTileKey &key : keys) {
        if (!m_memory.contains(key))
            missing.append(key);
    }
    m_fetcher->setWanted(requester, missing);
}

void GeoMappingManager::forgetRequester(const void *requester)
{
    m_fetcher->setWanted(requester, {});
}

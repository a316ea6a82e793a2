// Copyright (c) Vistrel developers
#pragma once
#include <QHashFunctions>
#include <QMetaType>

/// A hash of a 64-bit key that spreads neighbouring grid positions (a column in the high and
/// a row in the low half) over the table; Qt's own for 64-bit numbers folds the halves onto
/// each other, so that whole diagonals of a grid collide.
inline uint geoGridHash(quint64 key, uint seed = 0)
{
    constexpr quint64 golden = 0x9E3779B97F4A7C15ULL; // odd: the product is a bijection
    const quint64 mixed = (key ^ seed) * golden;
    return uint(mixed >> 32) ^ uint(mixed);
}

/// One tile of one map type: column `x` and row `y` (from the north-west corner) at a whole
/// zoom level.
struct GeoTileKey
{
    int mapType = 0;
    int zoom = 0;
    int x = 0;
    int y = 0;
};

inline bool operator==(const GeoTileKey &a, const GeoTileKey &b)
{
    return a.mapType == b.mapType && a.zoom == b.zoom && a.x == b.x && a.y == b.y;
}

inline bool operator!=(const GeoTileKey &a, const GeoTileKey &b)
{
    return !(a == b);
}

inline uint qHash(const GeoTileKey &key, uint seed = 0)
{
    // Columns and rows below 2^24 (level 24), levels and types below 256 fill one word.
    return geoGridHash((quint64(quint32(key.x) & 0xffffff) << 40) |
                           (quint64(quint32(key.y) & 0xffffff) << 16) |
                           (quint64(key.zoom & 0xff) << 8) | quint64(key.mapType & 0xff),
                       seed);
}

Q_DECLARE_METATYPE(GeoTileKey)

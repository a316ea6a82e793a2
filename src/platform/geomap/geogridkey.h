// Copyright (c) Vistrel developers
#pragma once
#include "geomap/geotilekey.h"

/// A square of a grid over the world (a cell of the drawing, a square of the object index).
struct GeoGridKey
{
    int column = 0;
    int row = 0;
};

inline bool operator==(const GeoGridKey &a, const GeoGridKey &b)
{
    return a.column == b.column && a.row == b.row;
}

inline uint qHash(const GeoGridKey &key, uint seed = 0)
{
    return geoGridHash(quint64(quint32(key.column)) << 32 | quint32(key.row), seed);
}

// Copyright (c) Vistrel developers
#pragma once
#include "geomap/geogridkey.h"
#include "geomap/geogridtable.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QVector>

class GeoMapObject;

/// Finds a map's visible objects by place at one zoom level: each object is filed, with its bounds,
/// in the squares of 32 world pixels its bounds touch (objects larger than 512 pixels in one list
/// of their own), so that drawing a part of the map or testing a click looks only at the
/// objects near it. Every list is kept in paint order.
class GeoMapObjectIndex
{
public:
    /// World pixels. Smaller squares give a click fewer candidates where markers crowd, but
    /// file each marker in more squares: where ten thousand crowd, the copies no longer stay in
    /// the cache and a click costs more.
    static constexpr int bucketSize = 32;
    static constexpr int maxBuckets = 16 * 16; ///< beyond this an object counts as large

    /// Empties the index for another world size (another zoom level).
    void reset(double worldSize);
    double worldSize() const { return m_worldSize; }

    /// Files the object by its bounds now, unless it is hidden; its paint order must be set.
    void insert(GeoMapObject *object);
    /// Takes the object out where it was filed; needs nothing of the object but its record.
    void remove(GeoMapObject *object);
    /// The objects whose bounds touch the rectangle, in paint order.
    QVector<GeoMapObject *> objectsIn(const QRectF &worldRect) const;
    /// The objects hit at the point, in paint order.
    QList<GeoMapObject *> objectsAt(const QPointF &worldPoint) const;

private:
    /// What a square holds of an object: its bounds on whole pixels relative to the square's
    /// corner and the pointer, 16 bytes, so that where markers crowd a square's candidates
    /// stay in a few cache lines. Objects filed in squares span at most 16,384 pixels.
    struct Entry
    {
        qint16 left = 0;
        qint16 top = 0;
        quint16 width = 0;
        quint16 height = 0;
        /// The object, its lowest bit set when its bounds are its hit area (objects are
        /// aligned, so the bit is free).
        quintptr tagged = 0;

        GeoMapObject *object() const
        {
            return reinterpret_cast<GeoMapObject *>(tagged & ~quintptr(1));
        }
        bool boundsAreHitArea() const { return tagged & quintptr(1); }
        /// One unsigned comparison for each axis (left of the bounds wraps to a large
        /// number), and no short cut, so that no branch is taken.
        bool holds(int column, int row) const
        {
            return (unsigned(column - left) < width) & (unsigned(row - top) < height);
        }
    };
    /// An object too large for squares, in world pixels.
    struct LargeEntry
    {
        qint32 left = 0;
        qint32 top = 0;
        qint32 right = 0;  ///< excluded
        qint32 bottom = 0; ///< excluded
        GeoMapObject *object = nullptr;
    };
    struct Span
    {
        int left = 0;
        int top = 0;
        int right = -1;
        int bottom = -1;
        qint64 count() const { return (qint64(right) - left + 1) * (qint64(bottom) - top + 1); }
    };
    static Span spanOf(const QRectF &worldRect);
    static int bucketOf(double worldCoordinate);
    static GeoGridKey keyOf(int column, int row);
    static LargeEntry largeEntryOf(GeoMapObject *object, const QRectF &bounds);
    static Entry entryIn(const LargeEntry &whole, int column, int row);
    template<typename List, typename Item>
    static void insertOrdered(List &list, const Item &item);
    static GeoMapObject *objectOf(const Entry &entry) { return entry.object(); }
    static GeoMapObject *objectOf(const LargeEntry &entry) { return entry.object; }
    static quint64 sequenceOf(const Entry &entry);
    static quint64 sequenceOf(const LargeEntry &entry);
    template<typename List>
    static void removeFrom(List &list, const GeoMapObject *object);

    GeoGridTable<QVector<Entry>> m_buckets;
    QVector<LargeEntry> m_large;
    double m_worldSize = 0;
    mutable quint64 m_visit = 0;          ///< marks objects already gathered in one search
    mutable QList<GeoMapObject *> m_hits; ///< a click's hits before they are handed out
};

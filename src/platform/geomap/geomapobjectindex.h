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
    /// An object's bounds within a square in one word, so that where markers crowd a click
    /// reads a few cache lines of bounds. Four byte lanes hold the left, top, right and bottom
    /// edge (the last two excluded), each as `signBit` less its whole pixels from the square's
    /// corner. Added to a point's column and row (`pointIn`), a lane's top bit is set exactly
    /// where the point is at or beyond that edge: one addition and one comparison test all
    /// four. Edges are clamped to the square, which changes no answer for a point in it and
    /// keeps every lane below 256.
    struct Bounds
    {
        static constexpr int laneBits = 8;
        static constexpr quint32 signBit = 0x80;
        static constexpr quint32 signBits = 0x80808080u; ///< of all four lanes
        static constexpr quint32 insideSigns = 0x8080u;  ///< beyond left and top, before the rest

        quint32 lanes = 0;

        /// The lanes a point at `column` and `row` of the square adds.
        static quint32 pointIn(int column, int row)
        {
            return quint32(column) | quint32(row) << laneBits | quint32(column) << 2 * laneBits |
                   quint32(row) << 3 * laneBits;
        }
        bool holds(quint32 point) const { return ((lanes + point) & signBits) == insideSigns; }
    };
    /// A square's objects in paint order, and their bounds at the same positions. An object is
    /// kept with its lowest bit set when its bounds are its hit area (objects are aligned, so
    /// the bit is free).
    struct Bucket
    {
        QVector<Bounds> bounds;
        QVector<quintptr> objects;
        bool isEmpty() const { return objects.isEmpty(); }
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
    static Bounds boundsIn(const LargeEntry &whole, int column, int row);
    static GeoMapObject *objectOf(quintptr tagged)
    {
        return reinterpret_cast<GeoMapObject *>(tagged & ~quintptr(1));
    }
    static bool boundsAreHitArea(quintptr tagged) { return tagged & quintptr(1); }
    static quint64 sequenceOf(quintptr tagged);
    static quint64 sequenceOf(const LargeEntry &entry);
    static GeoMapObject *objectOf(const LargeEntry &entry) { return entry.object; }
    template<typename List>
    static int paintPositionIn(const List &list, const GeoMapObject *object);
    template<typename List>
    static int positionOf(const List &list, const GeoMapObject *object);

    GeoGridTable<Bucket> m_buckets;
    QVector<LargeEntry> m_large;
    double m_worldSize = 0;
    mutable quint64 m_visit = 0;          ///< marks objects already gathered in one search
    mutable QList<GeoMapObject *> m_hits; ///< a click's hits before they are handed out
};

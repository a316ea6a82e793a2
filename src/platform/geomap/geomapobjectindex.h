// Copyright (c) Vistrel developers
#pragma once
#include "geomap/geogridkey.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QVector>

class GeoMapObject;

/// Finds a map's visible objects by place at one zoom level: each object is filed, with its bounds,
/// in the squares of 16 world pixels its bounds touch (objects larger than 512 pixels in one list
/// of their own), so that drawing a part of the map or testing a click looks only at the
/// objects near it. Every list is kept in paint order.
class GeoMapObjectIndex
{
public:
    /// World pixels. Small squares keep a click's candidates few where markers crowd.
    static constexpr int bucketSize = 16;
    static constexpr int maxBuckets = 32 * 32; ///< beyond this an object counts as large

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
    /// The bounds travel with the pointer, on whole pixels and small, so that a click's
    /// candidates are tested without visiting the objects themselves.
    struct Entry
    {
        qint32 left = 0;
        qint32 top = 0;
        qint32 right = 0;  ///< excluded
        qint32 bottom = 0; ///< excluded
        GeoMapObject *object = nullptr;
        bool boundsAreHitArea = false;

        bool holds(double x, double y) const
        {
            return x >= left && x < right && y >= top && y < bottom;
        }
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
    static Entry entryOf(GeoMapObject *object, const QRectF &bounds);
    static void insertOrdered(QVector<Entry> &list, const Entry &entry);
    static bool paintedBefore(const Entry &a, const Entry &b);
    static void removeFrom(QVector<Entry> &list, const GeoMapObject *object);

    QHash<GeoGridKey, QVector<Entry>> m_buckets;
    QVector<Entry> m_large;
    double m_worldSize = 0;
    mutable quint64 m_visit = 0; ///< marks objects already gathered in one search
};

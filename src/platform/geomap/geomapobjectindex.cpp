// Copyright (c) Vistrel developers
#include "geomap/geomapobjectindex.h"

#include "geomap/geomapobject.h"

#include <algorithm>
#include <cmath>

void GeoMapObjectIndex::reset(double worldSize)
{
    m_buckets.clear();
    m_large.clear();
    m_worldSize = worldSize;
}

int GeoMapObjectIndex::bucketOf(double worldCoordinate)
{
    constexpr double farthest = 1e9; // buckets beyond any world, and still an int
    return int(std::clamp(std::floor(worldCoordinate / bucketSize), -farthest, farthest));
}

GeoMapObjectIndex::Span GeoMapObjectIndex::spanOf(const QRectF &worldRect)
{
    Span span;
    if (worldRect.isNull() || !std::isfinite(worldRect.left()) ||
        !std::isfinite(worldRect.bottom()))
        return span;
    span.left = bucketOf(worldRect.left());
    span.top = bucketOf(worldRect.top());
    span.right = bucketOf(worldRect.right());
    span.bottom = bucketOf(worldRect.bottom());
    return span;
}

GeoGridKey GeoMapObjectIndex::keyOf(int column, int row)
{
    return GeoGridKey{column, row};
}

bool GeoMapObjectIndex::paintedBefore(const Entry &a, const Entry &b)
{
    return a.object->m_sequence < b.object->m_sequence;
}

GeoMapObjectIndex::Entry GeoMapObjectIndex::entryOf(GeoMapObject *object, const QRectF &bounds)
{
    // Whole pixels outward; a picture's bounds are whole already and stay exact.
    static constexpr double farthest = 2e9;
    const auto whole = [](double at) { return qint32(std::clamp(at, -farthest, farthest)); };
    Entry entry;
    entry.left = whole(std::floor(bounds.left()));
    entry.top = whole(std::floor(bounds.top()));
    entry.right = whole(std::ceil(bounds.right()));
    entry.bottom = whole(std::ceil(bounds.bottom()));
    entry.object = object;
    entry.boundsAreHitArea = object->m_boundsAreHitArea;
    return entry;
}

void GeoMapObjectIndex::insertOrdered(QVector<Entry> &list, const Entry &entry)
{
    // Objects are mostly filed in the order they were added: appending is the usual case.
    if (list.isEmpty() || paintedBefore(list.last(), entry)) {
        list.append(entry);
        return;
    }
    list.insert(std::lower_bound(list.begin(), list.end(), entry, paintedBefore), entry);
}

void GeoMapObjectIndex::removeFrom(QVector<Entry> &list, const GeoMapObject *object)
{
    const auto found = std::find_if(
        list.begin(), list.end(), [object](const Entry &entry) { return entry.object == object; });
    if (found != list.end())
        list.erase(found);
}

void GeoMapObjectIndex::insert(GeoMapObject *object)
{
    object->m_indexedBounds = object->worldBounds(m_worldSize);
    object->m_indexed = true;
    const Entry entry = entryOf(object, object->m_indexedBounds);
    // A hidden object is neither drawn nor hit: it is kept out until it is shown.
    object->m_filed = object->isVisible();
    const Span span = object->m_filed ? spanOf(object->m_indexedBounds) : Span();
    if (span.count() <= 0)
        return;
    if (span.count() > maxBuckets) {
        insertOrdered(m_large, entry);
        return;
    }
    for (int row = span.top; row <= span.bottom; ++row) {
        for (int column = span.left; column <= span.right; ++column)
            insertOrdered(m_buckets[keyOf(column, row)], entry);
    }
}

void GeoMapObjectIndex::remove(GeoMapObject *object)
{
    if (!object->m_indexed)
        return;
    object->m_indexed = false;
    const Span span = object->m_filed ? spanOf(object->m_indexedBounds) : Span();
    object->m_filed = false;
    if (span.count() <= 0)
        return;
    if (span.count() > maxBuckets) {
        removeFrom(m_large, object);
        return;
    }
    for (int row = span.top; row <= span.bottom; ++row) {
        for (int column = span.left; column <= span.right; ++column) {
            const auto bucket = m_buckets.find(keyOf(column, row));
            if (bucket == m_buckets.end())
                continue;
            removeFrom(*bucket, object);
            if (bucket->isEmpty())
                m_buckets.erase(bucket);
        }
    }
}

QVector<GeoMapObject *> GeoMapObjectIndex::objectsIn(const QRectF &worldRect) const
{
    // An object spans several squares: the visit mark gathers it once.
    const quint64 visit = ++m_visit;
    QVector<GeoMapObject *> found;
    const auto gather = [&found, visit, &worldRect](const Entry &entry) {
        if (entry.object->m_visit != visit && entry.object->m_indexedBounds.intersects(worldRect)) {
            entry.object->m_visit = visit;
            found.append(entry.object);
        }
    };
    const Span span = spanOf(worldRect);
    for (int row = span.top; row <= span.bottom; ++row) {
        for (int column = span.left; column <= span.right; ++column) {
            const auto bucket = m_buckets.constFind(keyOf(column, row));
            if (bucket == m_buckets.constEnd())
                continue;
            for (const Entry &entry : *bucket)
                gather(entry);
        }
    }
    for (const Entry &entry : m_large)
        gather(entry);
    std::sort(found.begin(), found.end(), [](const GeoMapObject *a, const GeoMapObject *b) {
        return a->m_sequence < b->m_sequence;
    });
    return found;
}

QList<GeoMapObject *> GeoMapObjectIndex::objectsAt(const QPointF &worldPoint) const
{
    QList<GeoMapObject *> found;
    const auto bucket =
        m_buckets.constFind(keyOf(bucketOf(worldPoint.x()), bucketOf(worldPoint.y())));
    const Entry *near = bucket == m_buckets.constEnd() ? nullptr : bucket->constData();
    const Entry *nearEnd = near ? near + bucket->size() : nullptr;
    const Entry *large = m_large.constData();
    const Entry *largeEnd = large + m_large.size();
    found.reserve(int(nearEnd - near) + m_large.size());
    const double x = worldPoint.x();
    const double y = worldPoint.y();
    // Both lists are in paint order: merged, the result is too.
    while (near != nearEnd || large != largeEnd) {
        const bool takeNear =
            large == largeEnd || (near != nearEnd && paintedBefore(*near, *large));
        const Entry &entry = takeNear ? *near++ : *large++;
        if (entry.holds(x, y) &&
            (entry.boundsAreHitArea || entry.object->contains(worldPoint, m_worldSize)))
            found.append(entry.object);
    }
    return found;
}

// Copyright (c) Vistrel developers
#include "geomap/geomapobjectindex.h"

#include "geomap/geomapobject.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

quint64 GeoMapObjectIndex::sequenceOf(quintptr tagged)
{
    return objectOf(tagged)->m_sequence;
}

quint64 GeoMapObjectIndex::sequenceOf(const LargeEntry &entry)
{
    return entry.object->m_sequence;
}

GeoMapObjectIndex::LargeEntry GeoMapObjectIndex::largeEntryOf(GeoMapObject *object,
                                                              const QRectF &bounds)
{
    // Whole pixels outward; a picture's bounds are whole already and stay exact.
    static constexpr double farthest = 2e9;
    const auto whole = [](double at) { return qint32(std::clamp(at, -farthest, farthest)); };
    LargeEntry entry;
    entry.left = whole(std::floor(bounds.left()));
    entry.top = whole(std::floor(bounds.top()));
    entry.right = whole(std::ceil(bounds.right()));
    entry.bottom = whole(std::ceil(bounds.bottom()));
    entry.object = object;
    return entry;
}

GeoMapObjectIndex::Bounds GeoMapObjectIndex::boundsIn(const LargeEntry &whole, int column, int row)
{
    // A point tested in this square lies within 0 and bucketSize of its corner: an edge beyond
    // the square may as well lie on its side. The far edge is the near one plus the extent,
    // which wraps for reversed bounds: those then reach the square's far side.
    const qint64 cornerX = qint64(column) * bucketSize;
    const qint64 cornerY = qint64(row) * bucketSize;
    const auto relative = [](qint64 at, qint64 corner) {
        using Limits = std::numeric_limits<qint16>;
        return qint16(std::clamp<qint64>(at - corner, Limits::min(), Limits::max()));
    };
    const auto lane = [](qint64 edge) {
        return Bounds::signBit - quint32(std::clamp<qint64>(edge, 0, bucketSize));
    };
    const qint16 left = relative(whole.left, cornerX);
    const qint16 top = relative(whole.top, cornerY);
    const quint16 width = quint16(relative(whole.right, cornerX) - left);
    const quint16 height = quint16(relative(whole.bottom, cornerY) - top);
    Bounds bounds;
    bounds.lanes = lane(left) | lane(top) << Bounds::laneBits |
                   lane(left + width) << 2 * Bounds::laneBits |
                   lane(top + height) << 3 * Bounds::laneBits;
    return bounds;
}

template<typename List>
int GeoMapObjectIndex::paintPositionIn(const List &list, const GeoMapObject *object)
{
    const auto paintedBefore = [](const auto &item, quint64 sequence) {
        return sequenceOf(item) < sequence;
    };
    // Objects are mostly filed in the order they were added: appending is the usual case.
    if (list.isEmpty() || paintedBefore(list.last(), object->m_sequence))
        return list.size();
    return int(std::lower_bound(list.begin(), list.end(), object->m_sequence, paintedBefore) -
               list.begin());
}

template<typename List>
int GeoMapObjectIndex::positionOf(const List &list, const GeoMapObject *object)
{
    const auto found = std::find_if(
        list.begin(), list.end(), [object](const auto &item) { return objectOf(item) == object; });
    return found != list.end() ? int(found - list.begin()) : -1;
}

void GeoMapObjectIndex::insert(GeoMapObject *object)
{
    static_assert(alignof(GeoMapObject) > 1, "the hit-area flag needs the pointer's lowest bit");
    object->m_indexedBounds = object->worldBounds(m_worldSize);
    object->m_indexed = true;
    const LargeEntry whole = largeEntryOf(object, object->m_indexedBounds);
    // A hidden object is neither drawn nor hit: it is kept out until it is shown.
    object->m_filed = object->isVisible();
    const Span span = object->m_filed ? spanOf(object->m_indexedBounds) : Span();
    if (span.count() <= 0)
        return;
    if (span.count() > maxBuckets) {
        m_large.insert(paintPositionIn(m_large, object), whole);
        return;
    }
    const quintptr tagged =
        reinterpret_cast<quintptr>(object) | (object->m_boundsAreHitArea ? 1u : 0u);
    for (int row = span.top; row <= span.bottom; ++row) {
        for (int column = span.left; column <= span.right; ++column) {
            Bucket &bucket = m_buckets[keyOf(column, row)];
            const int at = paintPositionIn(bucket.objects, object);
            bucket.objects.insert(at, tagged);
            bucket.bounds.insert(at, boundsIn(whole, column, row));
        }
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
        const int at = positionOf(m_large, object);
        if (at >= 0)
            m_large.remove(at);
        return;
    }
    for (int row = span.top; row <= span.bottom; ++row) {
        for (int column = span.left; column <= span.right; ++column) {
            Bucket *bucket = m_buckets.find(keyOf(column, row));
            const int at = bucket ? positionOf(bucket->objects, object) : -1;
            if (at < 0)
                continue;
            bucket->objects.remove(at);
            bucket->bounds.remove(at);
        }
    }
}

QVector<GeoMapObject *> GeoMapObjectIndex::objectsIn(const QRectF &worldRect) const
{
    // An object spans several squares: the visit mark gathers it once.
    const quint64 visit = ++m_visit;
    QVector<GeoMapObject *> found;
    const auto gather = [&found, visit, &worldRect](GeoMapObject *object) {
        if (object->m_visit != visit && object->m_indexedBounds.intersects(worldRect)) {
            object->m_visit = visit;
            found.append(object);
        }
    };
    const Span span = spanOf(worldRect);
    for (int row = span.top; row <= span.bottom; ++row) {
        for (int column = span.left; column <= span.right; ++column) {
            if (const Bucket *bucket = m_buckets.find(keyOf(column, row))) {
                for (const quintptr tagged : bucket->objects)
                    gather(objectOf(tagged));
            }
        }
    }
    for (const LargeEntry &entry : m_large)
        gather(entry.object);
    std::sort(found.begin(), found.end(), [](const GeoMapObject *a, const GeoMapObject *b) {
        return a->m_sequence < b->m_sequence;
    });
    return found;
}

QList<GeoMapObject *> GeoMapObjectIndex::objectsAt(const QPointF &worldPoint) const
{
    const double x = worldPoint.x();
    const double y = worldPoint.y();
    // Beyond any world (the largest is 2^26 pixels wide) nothing is filed in squares.
    constexpr double farthest = 1e9;
    if (!(std::abs(x) < farthest) || !(std::abs(y) < farthest))
        return {};
    const int column = bucketOf(x);
    const int row = bucketOf(y);
    const Bucket *bucket = m_buckets.find(keyOf(column, row));
    const int nearCount = bucket ? bucket->objects.size() : 0;
    const LargeEntry *large = m_large.constData();
    const LargeEntry *largeEnd = large + m_large.size();
    if (nearCount == 0 && large == largeEnd)
        return {};

    // Where markers crowd, whether a candidate is hit is a coin toss for the branch predictor:
    // every candidate is written and the count moves on only for a hit.
    const qint64 pixelX = qint64(std::floor(x));
    const qint64 pixelY = qint64(std::floor(y));
    const int inX = int(pixelX - qint64(column) * bucketSize);
    const int inY = int(pixelY - qint64(row) * bucketSize);
    const quint32 point = Bounds::pointIn(inX, inY);
    // Written in place and handed out in one copy: a list filled item by item calls into Qt
    // for each. One slot more than can be hit, so that the copy is never the whole list, which
    // Qt would share and the next click would have to copy first.
    const int candidates = nearCount + m_large.size();
    if (m_hits.size() <= candidates) {
        m_hits.reserve(candidates + 1);
        while (m_hits.size() <= candidates)
            m_hits.append(nullptr);
    }
    GeoMapObject **hits = &m_hits[0];
    int count = 0;
    const auto keep = [&](GeoMapObject *object, bool inBounds, bool boundsAreHitArea) {
        if (Q_UNLIKELY(inBounds && !boundsAreHitArea))
            inBounds = object->contains(worldPoint, m_worldSize);
        hits[count] = object;
        count += int(inBounds);
    };
    const Bounds *nearBounds = bucket ? bucket->bounds.constData() : nullptr;
    const quintptr *nearObjects = bucket ? bucket->objects.constData() : nullptr;
    int near = 0;
    const auto testNear = [&](int at) {
        const quintptr tagged = nearObjects[at];
        keep(objectOf(tagged), nearBounds[at].holds(point), boundsAreHitArea(tagged));
    };
    const auto testLarge = [&](const LargeEntry &entry) {
        const bool inBounds = pixelX >= entry.left && pixelX < entry.right && pixelY >= entry.top &&
                              pixelY < entry.bottom;
        keep(entry.object, inBounds, false);
    };
    if (large == largeEnd) {
        for (; near != nearCount; ++near)
            testNear(near);
    } else {
        // Both lists are in paint order: merged, the result is too.
        while (near != nearCount || large != largeEnd) {
            if (large == largeEnd ||
                (near != nearCount && sequenceOf(nearObjects[near]) < sequenceOf(*large)))
                testNear(near++);
            else
                testLarge(*large++);
        }
    }
    return count ? m_hits.mid(0, count) : QList<GeoMapObject *>();
}

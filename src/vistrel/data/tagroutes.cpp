// Copyright (c) Vistrel developers
#include "data/tagroutes.h"

#include "data/tagstore.h"

#include <QHashFunctions>
#include <QStringList>

#include <algorithm>

namespace {

const QChar nameSeparator = QLatin1Char('|');
constexpr int smallestIndex = 16;

// Spreads every bit of a hash over the low bits that choose the place in the index, so that
// similar references ("L120001", "L120002") do not crowd one stretch of it (the finaliser of
// MurmurHash3).
uint spread(uint hash)
{
    constexpr uint firstFactor = 0x85ebca6bu;
    constexpr uint secondFactor = 0xc2b2ae35u;
    constexpr int wideShift = 16;
    constexpr int narrowShift = 13;
    hash ^= hash >> wideShift;
    hash *= firstFactor;
    hash ^= hash >> narrowShift;
    hash *= secondFactor;
    hash ^= hash >> wideShift;
    return hash;
}

} // namespace

bool TagRoutes::Route::isFor(QStringView ref) const
{
    if (ref.size() != m_refSize)
        return false;
    if (m_refSize > shortRefSize)
        return ref == QStringView(m_cold->ref);
    return std::equal(ref.cbegin(), ref.cend(), m_shortRef,
                      [](QChar c, char16_t stored) { return c.unicode() == stored; });
}

TagRoutes::Pin::Pin(TagRoutes &routes)
    : m_routes(routes)
{
    ++m_routes.m_pins;
}

TagRoutes::Pin::~Pin()
{
    if (--m_routes.m_pins == 0)
        m_routes.m_retired.clear();
}

TagRoutes::TagRoutes(TagStore &tags, RegistrationMaps<TagTarget> &objects,
                     RegistrationMaps<QObject> &windows)
    : m_tags(tags)
    , m_objects(objects)
    , m_windows(windows)
    , m_index(smallestIndex)
    , m_seed(uint(qGlobalQHashSeed()))
{
    tags.setObserver(this);
    objects.setObserver(this);
    windows.setObserver(this);
    allChanged();
}

TagRoutes::~TagRoutes()
{
    m_tags.setObserver(nullptr);
    m_objects.setObserver(nullptr);
    m_windows.setObserver(nullptr);
}

const TagRoutes::Route *TagRoutes::find(QStringView ref, uint hash) const
{
    const int position = positionOf(ref, hash);
    return position < 0 ? nullptr : &m_routes[size_t(m_index[size_t(position)].route)];
}

void TagRoutes::prefetchRoute(uint hash) const
{
    const size_t mask = m_index.size() - 1;
    for (size_t position = hash & mask; m_index[position].route >= 0;
         position = (position + 1) & mask) {
        if (m_index[position].hash == hash) {
            prefetch(&m_routes[size_t(m_index[position].route)]);
            return;
        }
    }
}

void TagRoutes::nameChanged(const QString &name)
{
    for (auto ref = m_refsOfName.constFind(name); ref != m_refsOfName.cend() && ref.key() == name;
         ++ref) {
        const int position = positionOf(ref.value(), hashOf(ref.value()));
        if (position < 0)
            continue;
        Route &route = m_routes[size_t(m_index[size_t(position)].route)];
        for (int i = 0; i < route.size(); ++i) {
            if (route.name(i) == name)
                fill(route.stop(i), name);
        }
    }
    ++m_generation;
}

void TagRoutes::refChanged(const QString &ref)
{
    drop(ref);
    build(ref, m_tags.namesOfRef(ref));
    ++m_generation;
}

void TagRoutes::allChanged()
{
    for (Route &route : m_routes)
        retire(std::move(route.m_cold));
    m_routes.clear();
    m_freeRoutes.clear();
    std::fill(m_index.begin(), m_index.end(), IndexEntry());
    m_routeCount = 0;
    m_refsOfName.clear();
    const QHash<QString, QString> &refNames = m_tags.refNames();
    for (auto it = refNames.cbegin(); it != refNames.cend(); ++it)
        build(it.key(), it.value());
    ++m_generation;
}

void TagRoutes::build(const QString &ref, const QString &names)
{
    // A reference without names (unknown or emptied) has no route: pushes for it change
    // nothing.
    if (names.isEmpty())
        return;
    Route route;
    route.m_cold = std::make_unique<Route::Cold>();
    route.m_cold->ref = ref;
    route.m_refSize = ref.size();
    if (ref.size() <= Route::shortRefSize)
        std::transform(ref.cbegin(), ref.cend(), route.m_shortRef,
                       [](QChar c) { return char16_t(c.unicode()); });
    const QStringList split = names.split(nameSeparator);
    for (const QString &name : split) {
        Stop stop;
        fill(stop, name);
        if (route.m_cold->names.isEmpty())
            route.m_first = stop;
        else
            route.m_cold->more.append(stop);
        route.m_cold->names.append(name);
        if (!m_refsOfName.contains(name, ref))
            m_refsOfName.insert(name, ref);
    }
    route.m_size = route.m_cold->names.size();

    int slot = 0;
    if (m_freeRoutes.empty()) {
        slot = int(m_routes.size());
        m_routes.push_back(std::move(route));
    } else {
        slot = m_freeRoutes.back();
        m_freeRoutes.pop_back();
        m_routes[size_t(slot)] = std::move(route);
    }
    addToIndex(hashOf(ref), slot);
}

void TagRoutes::drop(const QString &ref)
{
    const int position = positionOf(ref, hashOf(ref));
    if (position < 0)
        return;
    const int slot = m_index[size_t(position)].route;
    Route &route = m_routes[size_t(slot)];
    for (const QString &name : qAsConst(route.m_cold->names))
        m_refsOfName.remove(name, ref);
    retire(std::move(route.m_cold));
    route = Route();
    m_freeRoutes.push_back(slot);
    removeFromIndex(position);
}

void TagRoutes::fill(Stop &stop, const QString &name) const
{
    // Pushes skip an empty name even where the store holds one.
    stop.slot = name.isEmpty() ? -1 : m_tags.slotOf(name);
    stop.objects = m_objects.find(name);
    stop.windows = m_windows.find(name);
}

void TagRoutes::retire(std::unique_ptr<Route::Cold> cold)
{
    if (m_pins > 0 && cold)
        m_retired.push_back(std::move(cold));
}

uint TagRoutes::hashOf(QStringView ref) const
{
    return spread(qHash(ref, m_seed));
}

int TagRoutes::positionOf(QStringView ref, uint hash) const
{
    const size_t mask = m_index.size() - 1;
    for (size_t position = hash & mask;; position = (position + 1) & mask) {
        const IndexEntry &entry = m_index[position];
        if (entry.route < 0)
            return -1;
        if (entry.hash == hash && m_routes[size_t(entry.route)].isFor(ref))
            return int(position);
    }
}

void TagRoutes::addToIndex(uint hash, int route)
{
    if (2 * (m_routeCount + 1) > int(m_index.size()))
        growIndex();
    const size_t mask = m_index.size() - 1;
    size_t position = hash & mask;
    while (m_index[position].route >= 0)
        position = (position + 1) & mask;
    m_index[position] = {hash, route};
    ++m_routeCount;
}

void TagRoutes::removeFromIndex(int position)
{
    // Linear probing without tombstones: later entries of the run move back into the gap
    // unless their own place lies after it.
    const size_t mask = m_index.size() - 1;
    size_t gap = size_t(position);
    for (size_t next = (gap + 1) & mask; m_index[next].route >= 0; next = (next + 1) & mask) {
        const size_t home = m_index[next].hash & mask;
        const bool homeAfterGap = ((next - home) & mask) < ((next - gap) & mask);
        if (homeAfterGap)
            continue;
        m_index[gap] = m_index[next];
        gap = next;
    }
    m_index[gap] = IndexEntry();
    --m_routeCount;
}

void TagRoutes::growIndex()
{
    decltype(m_index) old(m_index.size() * 2);
    old.swap(m_index);
    const size_t mask = m_index.size() - 1;
    for (const IndexEntry &entry : old) {
        if (entry.route < 0)
            continue;
        size_t position = entry.hash & mask;
        while (m_index[position].route >= 0)
            position = (position + 1) & mask;
        m_index[position] = entry;
    }
}

// Copyright (c) Vistrel developers
#include "data/tagroutes.h"

#include "data/tagstore.h"

#include <QHashFunctions>
#include <QStringList>

#include <algorithm>

namespace {

// Keeps a hash table from a server reference to its route: the names it stands for, each with what
// the tag store and the two registration maps hold under it, so one lookup finds them together. As
// observer of all three it follows their changes: a changed name refills its stops in place, a
// changed reference has its route dropped and rebuilt, and an emptied table rebuilds everything.
// Pins delay freeing the cold parts of removed routes.
const QChar nameSeparator = QLatin1Char('|');
// The size must stay a power of two, because `size - 1` serves as the mask that picks a place;
// `grow` only doubles it.
constexpr int smallestTable = 16;
constexpr quint16 longRef = 0xffff;

static_assert(sizeof(TagRoutes::Route) == 64, "a route fills one cache line");

// Spreads every bit of a hash over the low bits that choose the place in the table, so that
// similar references ("L120001", "L120002") do not crowd one stretch of it (the finaliser of
// MurmurHash3).
uint spread(uint hash)
{
    constexpr uint firstFactor = 0x85ebca6bu;
    constexpr uint secondFactor = 0xc2b2ae35u;
    constexpr int wideShift = 16;
    constexpr int narrowShift = 13;
    // Each step can be undone, so different hashes stay different.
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
    if (m_refSize == longRef)
        return ref.size() > shortRefSize && ref == QStringView(m_cold->ref);
    // A short reference is compared within the route itself, without reading its cold part.
    return ref.size() == m_refSize &&
           std::equal(ref.cbegin(), ref.cend(), m_shortRef,
                      [](QChar c, char16_t stored) { return c.unicode() == stored; });
}

QStringView TagRoutes::Route::ref() const
{
    return m_refSize == longRef ? QStringView(m_cold->ref) : QStringView(m_shortRef, m_refSize);
}

TagRoutes::Pin::Pin(TagRoutes &routes)
    : m_routes(routes)
{
    ++m_routes.m_pins;
}

TagRoutes::Pin::~Pin()
{
    // Pins may overlap; only the last one to go frees what was retired meanwhile.
    if (--m_routes.m_pins == 0)
        m_routes.m_retired.clear();
}

TagRoutes::TagRoutes(TagStore &tags, RegistrationMaps<TagTarget> &objects,
                     RegistrationMaps<QObject> &windows)
    : m_tags(tags)
    , m_objects(objects)
    , m_windows(windows)
    , m_table(smallestTable)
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

// `hash` must come from `hashOf`, or the search starts at the wrong place. The result points into
// the table, where later changes can move or clear the route; a pin does not prevent that.
const TagRoutes::Route *TagRoutes::find(QStringView ref, uint hash) const
{
    const int position = positionOf(ref, hash);
    return position < 0 ? nullptr : &m_table[size_t(position)];
}

void TagRoutes::nameChanged(const QString &name)
{
    for (auto ref = m_refsOfName.constFind(name); ref != m_refsOfName.cend() && ref.key() == name;
         ++ref) {
        const int position = positionOf(ref.value(), hashOf(ref.value()));
        if (position < 0)
            continue;
        Route &route = m_table[size_t(position)];
        // No early exit: a reference may list the same name more than once.
        for (int i = 0; i < route.size(); ++i) {
            if (route.name(i) == name)
                fill(route.stop(i), name);
        }
    }
    ++m_generation;
}

void TagRoutes::refChanged(const QString &ref)
{
    // `build` does not look for an existing route, so without this the reference would end up with
    // two.
    drop(ref);
    build(ref, m_tags.namesOfRef(ref));
    ++m_generation;
}

void TagRoutes::allChanged()
{
    for (Route &route : m_table) {
        // Taken out first, since overwriting the route would free the cold part even while pinned.
        retire(std::move(route.m_cold));
        route = Route();
    }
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
    if (ref.size() <= Route::shortRefSize) {
        route.m_refSize = quint16(ref.size());
        std::transform(ref.cbegin(), ref.cend(), route.m_shortRef,
                       [](QChar c) { return char16_t(c.unicode()); });
    } else {
        route.m_refSize = longRef;
    }
    const QStringList split = names.split(nameSeparator);
    for (const QString &name : split) {
        Stop stop;
        fill(stop, name);
        // The first stop sits in the route, the others in the cold part: "A|B|C" puts A in
        // `m_first` and B and C in `more`. The name is appended only afterwards because this test
        // relies on the list still being empty.
        if (route.m_cold->names.isEmpty())
            route.m_first = stop;
        else
            route.m_cold->more.append(stop);
        route.m_cold->names.append(name);
        if (!m_refsOfName.contains(name, ref))
            m_refsOfName.insert(name, ref);
    }
    route.m_size = route.m_cold->names.size();
    // At most half the places are used: with 16, the ninth route (18 > 16) doubles the table
    // first. The free places are also what ends the probing loops.
    if (2 * (m_routeCount + 1) > int(m_table.size()))
        grow();
    place(std::move(route));
    ++m_routeCount;
}

void TagRoutes::drop(const QString &ref)
{
    const int position = positionOf(ref, hashOf(ref));
    if (position < 0)
        return;
    Route &route = m_table[size_t(position)];
    // Uses the names stored with the route, as the tag store may already hold the new ones.
    for (const QString &name : qAsConst(route.m_cold->names))
        m_refsOfName.remove(name, ref);
    retire(std::move(route.m_cold));
    removeAt(position);
}

void TagRoutes::fill(Stop &stop, const QString &name) const
{
    // Pushes skip an empty name even where the store holds one.
    stop.entry = name.isEmpty() ? nullptr : m_tags.find(name);
    stop.objects = m_objects.find(name);
    stop.windows = m_windows.find(name);
}

// With no pin held, the cold part is freed on return.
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
    const size_t mask = m_table.size() - 1;
    for (size_t position = hash & mask;; position = (position + 1) & mask) {
        const Route &route = m_table[position];
        if (!route.isUsed())
            return -1;
        if (route.isFor(ref))
            return int(position);
    }
}

void TagRoutes::place(Route route)
{
    const size_t mask = m_table.size() - 1;
    size_t position = hashOf(route.ref()) & mask;
    while (m_table[position].isUsed())
        position = (position + 1) & mask;
    m_table[position] = std::move(route);
}

void TagRoutes::removeAt(int position)
{
    // Linear probing without tombstones: later routes of the run move back into the gap
    // unless their own place lies after it.
    const size_t mask = m_table.size() - 1;
    size_t gap = size_t(position);
    for (size_t next = (gap + 1) & mask; m_table[next].isUsed(); next = (next + 1) & mask) {
        const size_t home = hashOf(m_table[next].ref()) & mask;
        // Distances are taken modulo the table size, so runs that wrap round work too. With the
        // gap at 4 and a route at 6, home 5 gives 1 < 2 and it stays; home 3 gives 3 < 2, which is
        // false, so it moves to 4. Leaving it would let a search from 3 stop at the gap and miss
        // it.
        const bool homeAfterGap = ((next - home) & mask) < ((next - gap) & mask);
        if (homeAfterGap)
            continue;
        m_table[gap] = std::move(m_table[next]);
        gap = next;
    }
    m_table[gap] = Route();
    --m_routeCount;
}

void TagRoutes::grow()
{
    decltype(m_table) old(m_table.size() * 2);
    old.swap(m_table);
    // Routes are moved, not rebuilt, so their stops and cold parts carry over and the count stays.
    // Each needs placing anew because the wider mask can change its home.
    for (Route &route : old) {
        if (route.isUsed())
            place(std::move(route));
    }
}

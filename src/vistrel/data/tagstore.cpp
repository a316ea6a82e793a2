// Copyright (c) Vistrel developers
#include "data/tagstore.h"

#include "data/tagobserver.h"
#include "records/systemtagstart.h"

#include <QStringList>

#include <utility>

namespace {

// Keeps tag entries in slots found by name, and beside them a map from each server reference to
// the names it stands for, joined with "|". Entries come in through entryFor and go through erase,
// or all at once in clear. The observer is told after the map concerned has changed, so it can
// read the new state back. The later methods turn symbolic names such as "COM.12.STAT" into the
// names or references the server uses, creating client-side entries on the way.
const QChar tagNameSeparator = QLatin1Char('|');
constexpr int stationTagBase = 10000;

struct FieldCode
{
    const char *name;
    int code;
};

// The server numbers a station's own tags station * 10000 + field code.
constexpr FieldCode stationFieldCodes[] = {
    {"NAAM", 1},     {"AVB", 12},        {"STAT", 15}, {"LVD", 16},  {"LVT", 17},    {"HIST", 22},
    {"ALTOT", 25},   {"STCOM", 26},      {"RM", 27},   {"IMEX", 29}, {"CONFIG", 61}, {"DATAOK", 62},
    {"ADDRESS", 85}, {"POSTALCODE", 86}, {"CITY", 87}, {"LAT", 88},  {"LON", 89},    {"BAGID", 90},
};
constexpr int versionFieldCode = 91;
constexpr int productFieldCode = 92;

// Gives 0 for a field outside the table, so the caller then asks for the bare station number,
// 120000 for station 12.
int stationFieldCode(const QString &field)
{
    for (const FieldCode &entry : stationFieldCodes) {
        if (field.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.code;
    }
    return 0;
}

bool isKeyword(const QString &part, const char *keyword)
{
    return part.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

} // namespace

TagEntry TagStore::entry(const QString &name) const
{
    const TagEntry *found = find(name);
    return found ? *found : TagEntry();
}

TagEntry *TagStore::find(const QString &name)
{
    const auto it = m_slots.constFind(name);
    return it == m_slots.cend() ? nullptr : m_entries[size_t(*it)].get();
}

const TagEntry *TagStore::find(const QString &name) const
{
    const auto it = m_slots.constFind(name);
    return it == m_slots.cend() ? nullptr : m_entries[size_t(*it)].get();
}

void TagStore::insert(const QString &name, const TagEntry &entry)
{
    entryFor(name).assignKeepingValues(entry);
}

// Drops the entry whatever its reference count, and unlike release leaves the name among its
// reference's names.
void TagStore::remove(const QString &name)
{
    const auto it = m_slots.find(name);
    if (it != m_slots.end())
        erase(it);
}

void TagStore::clear()
{
    m_slots.clear();
    m_entries.clear();
    m_freeSlots.clear();
    // One call stands in for a nameChanged per entry. m_names is untouched here; clearTagRefs
    // empties that.
    if (m_observer)
        m_observer->allChanged();
}

void TagStore::addTag(const QString &name, int count)
{
    TagEntry &entry = entryFor(name);
    // A count of 0 takes no reference, yet the entry has been made by then.
    for (int i = 0; i < count; ++i)
        entry.addReference();
}

void TagStore::addTagReference(const QString &name)
{
    if (TagEntry *entry = find(name))
        entry->addReference();
}

bool TagStore::release(const QString &name, QString &tagRef, QString *value)
{
    const auto it = m_slots.find(name);
    if (it == m_slots.end()) {
        tagRef.clear();
        if (value)
            value->clear();
        return false;
    }
    TagEntry &entry = *m_entries[size_t(*it)];
    // Read now, because erase destroys the entry.
    if (value)
        *value = entry.actualValue();
    // While others still hold the name, tagRef stays as the caller passed it.
    if (entry.dropReference() > 0)
        return false;
    tagRef = entry.tagRef();
    erase(it);
    removeTagRefName(name, tagRef);
    return true;
}

void TagStore::setNamesOfRef(const QString &tagRef, const QString &names)
{
    m_names.insert(tagRef, names);
    refChanged(tagRef);
}

QString TagStore::tagForTagRef(const QString &tagRef) const
{
    if (tagRef.isEmpty())
        return {};
    const QString names = m_names.value(tagRef);
    // Without a separator indexOf gives -1 and left then returns the whole text; "A|B" gives 1 and
    // so "A".
    return names.left(names.indexOf(tagNameSeparator));
}

void TagStore::removeTagRefName(const QString &tag, const QString &tagRef)
{
    const auto it = m_names.find(tagRef);
    if (it == m_names.end())
        return;
    // Taking "A" out of "A|B|A" leaves "B|A", as removeOne stops at the first match.
    QStringList names = it->split(tagNameSeparator);
    names.removeOne(tag);
    QString joined;
    for (const QString &name : qAsConst(names)) {
        if (!joined.isEmpty())
            joined += tagNameSeparator;
        joined += name;
    }
    if (joined.isEmpty())
        m_names.erase(it);
    else
        *it = joined;
    refChanged(tagRef);
}

void TagStore::clearTagRefs()
{
    m_names.clear();
    if (m_observer)
        m_observer->allChanged();
}

QString TagStore::resolveTagName(const QString &name, int userId)
{
    const QStringList parts = name.split(QLatin1Char('.'));
    const QString first = parts.value(0);
    const QString second = parts.value(1);
    const QString third = parts.value(2);

    if (isKeyword(first, "COM")) {
        // COM.12.STAT gives 12 * 10000 + 15 = 120015, looked up as "L120015"; a station part that
        // is no number counts as 0.
        const int number = second.toInt() * stationTagBase + stationFieldCode(third);
        const QString resolved = resolveStationField(name, number, QString());
        if (!resolved.isEmpty())
            return resolved;
        // Not known as a station field yet: a client-side "C" tag of its own.
    } else if (isKeyword(first, "VER")) {
        int code = 0;
        if (isKeyword(third, "VERSION"))
            code = versionFieldCode;
        else if (isKeyword(third, "PROD"))
            code = productFieldCode;
        return resolveStationField(name, second.toInt() * stationTagBase + code, name);
    } else if (isKeyword(first, "ACCESS") || isKeyword(first, "LOCAL")) {
        return name;
    } else if (isKeyword(first, "SYSTEM")) {
        return createSystemTag(name, parts);
    }

    if (first.startsWith(QLatin1Char('C'), Qt::CaseInsensitive)) {
        if (!contains(name)) {
            TagEntry entry;
            entry.setTagRef(name);
            entry.setFirstNamePart(QStringLiteral("COM"));
            entry.setSecondNamePart(name);
            entry.setValues(QString(), QString(), QString());
            insert(name, entry);
        }
        return name;
    }
    // For user 7 "USER.A.B" becomes "U7.A.B". Both texts go in with one arg call, so a "%3" inside
    // the second part is not taken for a placeholder.
    if (isKeyword(first, "USER"))
        return QStringLiteral("U%1.%2.%3").arg(userId).arg(second, third);
    if (isKeyword(first, "SYS"))
        return name;

    // Both marks come off before the lookup but only one is put back: "#$X" yields "#" and X's
    // reference, "$X" yields "$" and the reference. An unknown name comes back with its marks.
    QString bare = name;
    QString prefix;
    if (bare.startsWith(QLatin1Char('#'))) {
        prefix = QStringLiteral("#");
        bare.remove(0, 1);
    }
    if (bare.startsWith(QLatin1Char('$'))) {
        if (prefix.isEmpty())
            prefix = QStringLiteral("$");
        bare.remove(0, 1);
    }
    const TagEntry *entry = find(bare);
    return entry ? prefix + entry->tagRef() : name;
}

// The server's own name wins when the store holds it, then the reference of an entry under the
// symbolic name. Only then comes the fallback, empty for COM and the name itself for VER.
QString TagStore::resolveStationField(const QString &name, int number,
                                      const QString &fallback) const
{
    const QString serverName = QStringLiteral("L%1").arg(number);
    if (contains(serverName))
        return serverName;
    const TagEntry *entry = find(name);
    if (entry && !entry->tagRef().isEmpty())
        return entry->tagRef();
    return fallback;
}

QString TagStore::createSystemTag(const QString &name, const QStringList &parts)
{
    const QString key = parts.value(0) + QLatin1Char('.') + parts.value(1);
    if (contains(key))
        return name;
    const QString field = parts.value(1);
    const QString start = records::systemTagStartValue(field);
    TagEntry entry;
    entry.setTagRef(key);
    entry.setFirstNamePart(field);
    entry.setSecondNamePart(parts.value(2));
    entry.setValues(start, start, start);
    insert(key, entry);
    // The key is its own reference. The entry is stored first, so an observer told of the
    // reference can find it.
    setNamesOfRef(key, key);
    return key;
}

TagEntry &TagStore::entryFor(const QString &name)
{
    const auto it = m_slots.constFind(name);
    if (it != m_slots.cend())
        return *m_entries[size_t(*it)];
    // The value texts are made at once, so that they lie right behind the entry.
    auto entry = std::make_unique<TagEntry>();
    entry->makeRoomForValues();
    int slot = 0;
    if (m_freeSlots.empty()) {
        slot = int(m_entries.size());
        m_entries.push_back(std::move(entry));
    } else {
        // A freed slot is used again before the vector grows. Growing moves only the owning
        // pointers, so entries keep their addresses.
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
        m_entries[size_t(slot)] = std::move(entry);
    }
    m_slots.insert(name, slot);
    nameChanged(name);
    return *m_entries[size_t(slot)];
}

void TagStore::erase(QHash<QString, int>::iterator it)
{
    // Copied because the key goes with the hash node, and the observer still needs it.
    const QString name = it.key();
    const int slot = *it;
    m_slots.erase(it);
    // The emptied slot stays in the vector, so the other names' slot numbers remain right.
    m_entries[size_t(slot)].reset();
    m_freeSlots.push_back(slot);
    nameChanged(name);
}

void TagStore::nameChanged(const QString &name)
{
    if (m_observer)
        m_observer->nameChanged(name);
}

void TagStore::refChanged(const QString &tagRef)
{
    if (m_observer)
        m_observer->refChanged(tagRef);
}

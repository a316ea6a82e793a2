// Copyright (c) Vistrel developers
#include "data/dbmemory.h"

#include "records/systemtagstart.h"

namespace konfex {

namespace {

// Both names have exactly two parts, so resolveTagName returns them unchanged as keys of the tag
// map.
const QString userNameTag = QStringLiteral("SYSTEM.INLOGNAAM");
const QString userLevelTag = QStringLiteral("SYSTEM.INLOGNIVO");
const QChar historyMark = QLatin1Char('#');

/// The station number of a reference text; false when the text is no decimal number.
bool stationNumber(const QString &stationRef, int *number)
{
    // toInt leaves 0 in the number when it fails, so callers test the result before they use it.
    // "007" and "7" both reach key 7.
    bool ok = false;
    *number = stationRef.toInt(&ok);
    return ok;
}

} // namespace

DBMemory::DBMemory(QObject *parent)
    : QObject(parent)
{}

StationRecord DBMemory::station(const QString &stationRef) const
{
    int number = 0;
    return stationNumber(stationRef, &number) ? m_stations.value(number) : StationRecord();
}

bool DBMemory::hasStation(const QString &stationRef) const
{
    int number = 0;
    return stationNumber(stationRef, &number) && m_stations.contains(number);
}

void DBMemory::setStation(const QString &stationRef, const StationRecord &record)
{
    int number = 0;
    if (!stationNumber(stationRef, &number))
        return;
    m_stations.insert(number, record);
    // Each change to the stations, the configurations or the mode has to end with this call;
    // without it knownStations would keep answering from its old map.
    stationsChanged();
}

QStringList DBMemory::stationRefs() const
{
    // The map is ordered by number, so 9 comes before 10, which a sort of the texts would reverse.
    const QMap<int, KnownStation> &stations = knownStations();
    QStringList refs;
    refs.reserve(stations.size());
    for (auto it = stations.cbegin(); it != stations.cend(); ++it)
        refs.append(QString::number(it.key()));
    return refs;
}

QMap<int, int> DBMemory::stationScadaIds() const
{
    const QMap<int, KnownStation> &stations = knownStations();
    QMap<int, int> ids;
    for (auto it = stations.cbegin(); it != stations.cend(); ++it) {
        if (it.key() > 0)
            ids.insert(it.key(), it->scadaNumber());
    }
    return ids;
}

// The map is rebuilt only on the first call after a change. The returned reference stays good
// across a rebuild, but iterators and references to single entries do not, so don't keep them
// while the store may change.
const QMap<int, KnownStation> &DBMemory::knownStations() const
{
    if (!m_knownStale)
        return m_knownStations;
    m_knownStations.clear();
    if (m_xmlMode) {
        for (auto it = m_configurations.cbegin(); it != m_configurations.cend(); ++it)
            m_knownStations.insert(it.key(), KnownStation(it.key(), it.value()));
    } else {
        for (auto it = m_stations.cbegin(); it != m_stations.cend(); ++it)
            m_knownStations.insert(it.key(), KnownStation(it.value()));
    }
    m_knownStale = false;
    return m_knownStations;
}

bool DBMemory::removeStation(const QString &stationRef)
{
    int number = 0;
    // A remove count of 0 means nothing changed, so the built map stays valid and is not marked
    // stale.
    if (!stationNumber(stationRef, &number) || m_stations.remove(number) == 0)
        return false;
    stationsChanged();
    return true;
}

void DBMemory::setXmlMode(bool on)
{
    m_xmlMode = on;
    // The other mode's stations stay stored; switching back shows them again.
    stationsChanged();
}

const StationConfiguration &DBMemory::configStation(int stationRef) const
{
    const auto found = m_configurations.constFind(stationRef);
    // The result is a reference, so the fallback has to be a member: a temporary empty
    // configuration would be gone on return.
    return found == m_configurations.cend() ? m_emptyConfiguration : found.value();
}

bool DBMemory::setConfigStation(int stationRef, const StationConfiguration &configuration)
{
    m_configurations.insert(stationRef, configuration);
    stationsChanged();
    return true;
}

bool DBMemory::eraseConfigStation(int stationRef)
{
    m_configurations.remove(stationRef);
    stationsChanged();
    return true;
}

bool DBMemory::removeConfigStation(int stationRef)
{
    if (m_configurations.remove(stationRef) == 0)
        return false;
    stationsChanged();
    return true;
}

void DBMemory::removeFile(const QString &fileName)
{
    m_files.remove(fileName);
}

bool DBMemory::hasPrivilege(int privilege, int level) const
{
    // The user level is tested first because a level 0 request, which asks for the absence of a
    // right, could otherwise come out true with nobody logged on.
    return m_user.userLevel() > 0 && m_user.hasPrivilege(privilege, level);
}

QString DBMemory::resolveTagName(const QString &tagName)
{
    // Only the first two parts form the key: "SYSTEM.A.B" gives "SYSTEM.A", and "B" is kept as the
    // second name part only if this call creates the entry.
    const QStringList parts = tagName.split(QLatin1Char('.'));
    const QString second = parts.value(1);
    const QString key = parts.value(0) + QLatin1Char('.') + second;
    if (m_tags.contains(key))
        return key;

    const QString start = records::systemTagStartValue(second);
    TagValueEntry entry;
    entry.setTagRef(key);
    entry.setNamePart1(second);
    entry.setNamePart2(parts.value(2));
    entry.setHistory(start);
    entry.setRaw(start);
    entry.setActual(start);
    m_tags.insert(key, entry);
    // A system tag is its own reference, so tagRef finds it by name like a tag of the server.
    m_tagRefs.insert(key, key);
    return key;
}

void DBMemory::publishSystemTag(const QString &tagName, const QString &value)
{
    const QString key = resolveTagName(tagName);
    TagValueEntry &entry = m_tags[key];
    entry.setActual(value);
    entry.setRaw(value);
    entry.setHistory(value);
    entry.countUpdate();
}

void DBMemory::setUser()
{
    publishSystemTag(userNameTag, m_user.name());
    publishSystemTag(userLevelTag, QString::number(m_user.userLevel()));
}

void DBMemory::processSubscription(const QString &tag, const QString &tagRef, const QString &value)
{
    // Creates the entry for a new reference, which updateTagRef never does.
    TagValueEntry &entry = m_tags[tagRef];
    const bool history = tag.startsWith(historyMark);
    if (history)
        entry.setHistory(value);
    else
        entry.setActual(value);
    entry.setTagRef(tagRef);

    const QString name = history ? tag.mid(1) : tag;
    // The first reference stored for a name stays until clear; a later, different one gets its
    // values but not the name.
    if (!m_tagRefs.contains(name))
        m_tagRefs.insert(name, tagRef);
}

void DBMemory::updateTagRef(const QString &tagRef, const QString &tagRaw, const QString &tagAct,
                            const QString &tagHgr)
{
    if (m_xmlMode)
        return;
    const auto found = m_tags.find(tagRef);
    if (found == m_tags.end())
        return;
    found->setActual(tagAct);
    found->setRaw(tagRaw);
    found->setHistory(tagHgr);
}

void DBMemory::clear()
{
    // The system tags go too, so setUser has to run again to publish the user.
    m_xmlMode = false;
    m_configurations.clear();
    m_templates.clear();
    m_stations.clear();
    m_files.clear();
    m_tags.clear();
    m_tagRefs.clear();
    stationsChanged();
}

} // namespace konfex

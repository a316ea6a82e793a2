// Copyright (c) Vistrel developers
// The store's life cycle, the client's own system tags, texts, configuration names and cache.
#include "data/dbmemory.h"

#include "core/clock.h"
#include "data/expressionengine.h"
#include "process/instancecounter.h"

#include <QLocale>
#include <QStandardPaths>

#include <utility>

namespace {

constexpr int clockPeriodMs = 1000;
constexpr int areaTagCount = 60;

const QString &dateTag()
{
    static const QString name = QStringLiteral("SYSTEM.DATUM");
    return name;
}

const QString &timeTag()
{
    static const QString name = QStringLiteral("SYSTEM.TIJD");
    return name;
}

// The C locale keeps the text independent of the system's language. UpdateSeconds relies on that
// stable form when it compares the text with the stored value to notice a new day.
QString today()
{
    return QLocale::c().toString(Clock::instance().now().date(), QStringLiteral("dd-MM-yyyy"));
}

// Each part has two digits on a 24-hour clock: five past nine in the morning gives "09:05:00".
QString timeOfDay()
{
    return QLocale::c().toString(Clock::instance().now().time(), QStringLiteral("HH:mm:ss"));
}

// The analysis player's folder lies inside the display's own, which keeps the entries of the two
// stores apart.
QString cacheLocation(bool analyse)
{
    QString location = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (analyse)
        location += QStringLiteral("/analyse");
    return location;
}

} // namespace

DBMemory::DBMemory(bool analyse, QObject *parent)
    : QObject(parent)
    , m_cache(cacheLocation(analyse), this)
    , m_expressions(std::make_unique<ExpressionEngine>())
{
    // Until somebody logs on, the store carries a nameless user of level 0 with the tree view and
    // alarm bar off.
    m_user.setName(QString());
    m_user.setUserLevel(0);
    m_user.setShowTreeview(0);
    m_user.setShowAlarmBar(0);

    m_cache.writeSeedEntries();
    // A count of 0 means unknown and is treated like being alone. With a second instance running
    // the files stay, as it may be reading the same folder.
    if (instanceCount() <= 1)
        m_cache.clear();

    // The store's own reference keeps the clock tags when every window lets them go.
    setClientTag(dateTag(), today());
    setClientTag(timeTag(), timeOfDay());
    startClock();
}

DBMemory::~DBMemory()
{
    if (instanceCount() <= 1)
        m_cache.clear();
    // Targets that outlive the store must not tell it of their end.
    stopWatching(m_itemRegistrations.clearByTag());
    stopWatching(m_itemRegistrations.clearByContext());
    // The pointer is emptied before the call, so a listener that asks for targetListener while
    // handling it already finds none.
    if (m_targetListener)
        std::exchange(m_targetListener, nullptr)->storeDestroyed();
}

void DBMemory::startClock()
{
    // Single shot, because UpdateSeconds starts the timer again itself; a tick that returned early
    // without doing so would stop the clock for good.
    m_clock.setSingleShot(true);
    m_clock.setInterval(clockPeriodMs);
    connect(&m_clock, &QTimer::timeout, this, &DBMemory::UpdateSeconds);
    m_clock.start();
}

void DBMemory::UpdateSeconds()
{
    // The date goes out only when its text has changed, whereas the time below goes out at every
    // tick. A tag the store no longer holds is skipped.
    if (const TagEntry *date = m_tags.find(dateTag())) {
        const QString text = today();
        if (date->actualValue() != text)
            updateTagRef(dateTag(), text, text, text);
    }
    if (m_tags.contains(timeTag())) {
        const QString text = timeOfDay();
        updateTagRef(timeTag(), text, text, text);
    }
    // Re-armed after the work: the period runs from the end of one tick to the next.
    m_clock.start();
}

// Gives all three values of the entry the same text. Every call takes another reference, and
// notify is not called here.
void DBMemory::setClientTag(const QString &name, const QString &value)
{
    // Called for its side effect: it creates the entry of a client system tag, which the lookup
    // below then finds. The returned name is not used.
    resolveTagName(name);
    TagEntry *entry = m_tags.find(name);
    if (!entry)
        return;
    entry->setValues(value, value, value);
    entry->addReference();
}

// The tags are copies of the user record, so this has to run after the record is filled; later
// changes to the record do not reach them by themselves.
void DBMemory::setUser()
{
    setClientTag(QStringLiteral("SYSTEM.INLOGNAAM"), m_user.name());
    setClientTag(QStringLiteral("SYSTEM.INLOGNIVO"), QString::number(m_user.userLevel()));
    setClientTag(QStringLiteral("SYSTEM.GEBIED"), QString::number(m_user.area()));
    // Area 0 stands for all areas and turns every numbered tag to "1". Otherwise the group
    // references alone decide: a user with area 5 and just the reference "2" gets "1" in
    // SYSTEM.GEBIEDNR2 and "0" in the other 59.
    const bool everyArea = m_user.area() == 0;
    for (int area = 1; area <= areaTagCount; ++area) {
        const QString number = QString::number(area);
        const bool member = everyArea || m_user.hasGroupReference(number);
        setClientTag(QStringLiteral("SYSTEM.GEBIEDNR") + number,
                     member ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

// The cache switch, design mode and the in-memory file map outlive the session; they are not reset
// here.
void DBMemory::logOff()
{
    constexpr double startLatitude = 51.774346;
    constexpr double startLongitude = 4.630651;
    constexpr int startZoomLevel = 7;
    m_versionConflict = false;
    m_tarnelDllServer = false;
    m_user.clear();
    // Set after the clear, so that the emptied record ends up with the map's start position.
    m_user.setLatitude(startLatitude);
    m_user.setLongitude(startLongitude);
    m_user.setZoomLevel(startZoomLevel);
    clearStations();
    m_trendConfigurations.clear();
    m_reportConfigurations.clear();
    m_missingValue.clear();
    // The clock tags go with the rest. The timer keeps running, and UpdateSeconds passes over them
    // until they exist again.
    clearTags();
    clearTagRefs();
    clearItemUpdateList();
    clearItemTagMap();
    clearWidgetUpdateList();
    clearWidgetTagMap();
    clearMapInfo();
    clearAccountTypes();
    clearGroups();
    clearAlarmPrioDescriptions();
    if (instanceCount() <= 1)
        clearCache();
}

QString DBMemory::alarmPrioDescription(const QString &code) const
{
    // The code is its own default, so callers have a text to show even before any description has
    // arrived.
    return m_alarmPrioDescriptions.value(code, code);
}

void DBMemory::setAlarmPrioDescription(const QString &code, const QString &description)
{
    m_alarmPrioDescriptions.insert(code, description);
}

bool DBMemory::configurationExists(ConfigurationNames::Kind kind, const QString &name) const
{
    const bool trend = kind == ConfigurationNames::Kind::Trend;
    if (ConfigurationNames::isShared(name))
        return (trend ? m_trendConfigurations : m_reportConfigurations).contains(name);
    // A user's own trend must match as a whole, but a report counts as soon as a listed name holds
    // the text: "007_Day" is found in "007_Day|7".
    return trend ? m_user.hasTrendConfiguration(name)
                 : ConfigurationNames::anyContains(m_user.reportConfigurations(), name);
}

void DBMemory::recordConfiguration(ConfigurationNames::Kind kind, const QString &name)
{
    QString station = ConfigurationNames::stationPart(name);
    if (station.startsWith(QLatin1Char('*')))
        station.remove(0, 1);
    // The star was cut off first so that a shared name without a station is caught too: "*_Day"
    // has the station part "*", which is now empty. "*007_Day" leaves "007" and goes on to the
    // shared list, chosen by the name itself because the station has lost its star.
    if (station.isEmpty())
        return;
    const bool trend = kind == ConfigurationNames::Kind::Trend;
    if (name.startsWith(QLatin1Char('*')))
        (trend ? m_trendConfigurations : m_reportConfigurations).add(name);
    else if (trend)
        m_user.addTrendConfiguration(name);
    else
        m_user.addReportConfiguration(name);
}

// For station 7, with R as the default report's name, the candidates are "007_R" and "*007_R";
// when neither is listed the result is "*007_R|".
QString DBMemory::defaultReportName(int station) const
{
    const QString own = ConfigurationNames::ownDefaultReportName(station);
    const QString shared = QLatin1Char('*') + own;
    if (ConfigurationNames::anyContains(m_user.reportConfigurations(), own))
        return own;
    if (m_reportConfigurations.contains(shared))
        return shared;
    return shared + QLatin1Char('|');
}

bool DBMemory::hasDefaultReport(int station) const
{
    return m_reportConfigurations.contains(defaultReportName(station));
}

bool DBMemory::readCachedFile(const QString &name, bool useCache, QByteArray &data) const
{
    return useCache && m_cache.read(name, data);
}

bool DBMemory::writeCachedFile(const QString &name, bool useCache, const QByteArray &data)
{
    if (!useCache)
        return false;
    // The copy goes before the disk is touched, so that even after a failed write readPictureTable
    // reads the file again instead of serving old data from memory.
    m_pictureTables.remove(FileCache::safeName(name).toUpper());
    return m_cache.write(name, data);
}

bool DBMemory::removeCachedFile(const QString &name, bool useCache)
{
    if (!useCache)
        return false;
    // The key must be built exactly as in readPictureTable, or the copy would survive the removal.
    // Upper case lets names that differ only in case share one copy.
    m_pictureTables.remove(FileCache::safeName(name).toUpper());
    return m_cache.remove(name);
}

void DBMemory::clearCache()
{
    m_pictureTables.clear();
    m_cache.clear();
}

bool DBMemory::readPictureTable(const QString &name, QByteArray &data) const
{
    // Pictures read the same few tables for every element at every tick: the key of the last
    // name is kept, as the key depends on the name alone.
    if (name != m_lastTableName) {
        m_lastTableKey = FileCache::safeName(name).toUpper();
        m_lastTableName = name;
    }
    const QString &key = m_lastTableKey;
    const auto copy = m_pictureTables.constFind(key);
    if (copy != m_pictureTables.cend()) {
        data = copy.value();
        return true;
    }
    // A name with an empty key is neither read nor stored. A miss is not remembered, so a table
    // that arrives later is found at the next call.
    if (key.isEmpty() || !m_cache.read(name, data))
        return false;
    m_pictureTables.insert(key, data);
    return true;
}

int DBMemory::instanceCount()
{
    return InstanceCounter::instance().count();
}

void DBMemory::cacheTagValues(const QMap<QString, QString> &values)
{
    m_cache.storeTagValues(values);
}

void DBMemory::restoreCachedTagValues(QStringList &names)
{
    // Sorting puts names with a common beginning side by side, so the cache is asked for a group's
    // values when the group changes and not for every name.
    names.sort();
    QString group;
    QMap<QString, QString> values;
    for (const QString &name : qAsConst(names)) {
        const QString nameGroup = FileCache::tagGroup(name);
        if (nameGroup != group) {
            group = nameGroup;
            values = m_cache.tagValues(group);
        }
        const auto value = values.constFind(name);
        TagEntry *entry = m_tags.find(name);
        // A name missing from the cache or the store is passed over. Raw and history values are
        // not set here, and notify is not called.
        if (value != values.cend() && entry)
            entry->setActualValue(value.value());
    }
}

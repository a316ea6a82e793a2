// Copyright (c) Vistrel developers
#pragma once
#include "data/configurationnames.h"
#include "data/filecache.h"
#include "data/privileges.h"
#include "data/registrationmaps.h"
#include "data/stationentry.h"
#include "data/tagroutes.h"
#include "data/tagstore.h"
#include "data/tagtarget.h"
#include "data/updatenotifier.h"
#include "data/userrecord.h"
#include "host/useridsource.h"
#include "records/grouprecord.h"
#include "records/useraccounttype.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>

class ExpressionEngine;

/// The operator display's live data store: the logged-on user, stations and groups, live tag
/// values with their server references, the targets and windows to tell when a value changes,
/// configuration names, a few texts from the server and the disk cache of fetched
/// files. The main window owns one for the program's life and hands it to every window; the
/// analysis player owns a second one. It sends nothing itself: the server link delivers the
/// tag answers to its slots, and windows subscribe through `TagSubscription`.
///
/// Lifetime rules of the update lists: windows registered with `registerWidgetTags` are
/// forgotten when they are destroyed. Targets (picture objects) are registered and followed by
/// the store's `TagTargetListener`, which takes a destroyed target off with `removeTarget`, so
/// that the store never hands out a freed one.
class DBMemory : public QObject, public UserIdSource
{
    Q_OBJECT
    Q_INTERFACES(UserIdSource)
public:
    /// `analyse` selects the analysis player's store, whose cache lies in a folder of its own.
    explicit DBMemory(bool analyse = false, QObject *parent = nullptr);
    ~DBMemory() override;

    // The logged-on user.
    UserRecord &user() { return m_user; }
    const UserRecord &user() const { return m_user; }
    quint16 userId() const override { return quint16(m_user.id()); }
    /// 0 while nobody is logged on.
    int userLevel() const { return m_user.userLevel(); }
    bool showTreeview() const { return m_user.showTreeview() != 0; }

    // Status flags, set by the main window (and `stationGroupRights` by the station tree).
    bool useCache() const { return m_useCache; }
    void setUseCache(bool use) { m_useCache = use; }
    bool versionConflict() const { return m_versionConflict; }
    void setVersionConflict(bool conflict) { m_versionConflict = conflict; }
    bool tarnelDllServer() const { return m_tarnelDllServer; }
    void setTarnelDllServer(bool dllServer) { m_tarnelDllServer = dllServer; }
    bool designMode() const { return m_designMode; }
    void setDesignMode(bool design) { m_designMode = design; }
    /// Station-specific rights through groups are in force.
    bool stationGroupRights() const { return m_stationGroupRights; }
    void setStationGroupRights(bool inForce) { m_stationGroupRights = inForce; }

    /// Empties what a session filled, as at log-off; the disk cache only when no other
    /// instance of the display runs.
    void logOff();

    // Texts from the server and the map.
    const QString &missingValue() const { return m_missingValue; }
    /// The description, or the code itself when there is none.
    QString alarmPrioDescription(const QString &code) const;
    void clearAlarmPrioDescriptions() { m_alarmPrioDescriptions.clear(); }
    void setMapInfo(const QString &key, const QString &text) { m_mapInfoTexts.insert(key, text); }
    QString mapInfo(const QString &key) const { return m_mapInfoTexts.value(key); }
    void clearMapInfo() { m_mapInfoTexts.clear(); }

    // Names of saved trend and report configurations. The shared ones are held here, the
    // user's own ones in the user record.
    ConfigurationNames &trendConfigurations() { return m_trendConfigurations; }
    const ConfigurationNames &trendConfigurations() const { return m_trendConfigurations; }
    ConfigurationNames &reportConfigurations() { return m_reportConfigurations; }
    const ConfigurationNames &reportConfigurations() const { return m_reportConfigurations; }
    /// True when the name is saved: in the shared list for a shared name, else in the user's.
    bool configurationExists(ConfigurationNames::Kind kind, const QString &name) const;
    /// Records a name just saved in the shared list or the user's; a name without a station
    /// part is not recorded.
    void recordConfiguration(ConfigurationNames::Kind kind, const QString &name);
    /// The personal default report, else the shared one, else the shared name followed by
    /// "|", which says that neither list has one yet.
    QString defaultReportName(int station) const;
    bool hasDefaultReport(int station) const;

    // Tags.
    /// Takes `count` references on the name, creating its entry when there is none.
    void addTag(const QString &name, int count = 1) { m_tags.addTag(name, count); }
    /// Takes a reference on the name when the store holds it.
    void addTagReference(const QString &name) { m_tags.addTagReference(name); }
    bool hasTag(const QString &name) const { return m_tags.contains(name); }
    bool hasTagRef(const QString &tagRef) const { return m_tags.hasTagRef(tagRef); }
    /// A copy of the tag's entry; a new entry when the store does not hold it.
    TagEntry tagEntry(const QString &name) const { return m_tags.entry(name); }
    int tagCount() const { return m_tags.size(); }
    /// The first name the reference stands for; "" for an empty or unknown reference.
    QString tagForTagRef(const QString &tagRef) const { return m_tags.tagForTagRef(tagRef); }
    /// Gives back one reference on `tag` (a leading "@" is stripped from the caller's text).
    /// True when it was the last one: the tag and its registrations are gone and `tagRef`
    /// holds the reference to unsubscribe. An unknown tag gives false and an empty `tagRef`.
    bool releaseTag(QString &tag, QString &tagRef);
    /// As `releaseTag`; `value` receives the tag's actual value text ("" when unknown).
    bool releaseTagWithValue(QString &tag, QString &tagRef, QString &value);
    void removeTagRefName(const QString &tag, const QString &tagRef)
    {
        m_tags.removeTagRefName(tag, tagRef);
    }
    void clearTags() { m_tags.clear(); }
    void clearTagRefs() { m_tags.clearTagRefs(); }
    /// The name under which the store holds a symbolic tag name (station fields, system and
    /// user tags); creates the client's own system and "C" tags on the way.
    QString resolveTagName(const QString &name);
    /// Copies Latin-1 text lines (CR LF) to `out` with each "@name" resolved, taking a
    /// reference on every resolved name. Always true.
    bool expandTagReferencesInLines(const QByteArray &source, QByteArray &out);

    // Tag references in texts ("@" and a name) and picture expressions.
    /// The text written for any station with its references made concrete: "USER" becomes
    /// "U" and the user id, "LOCAL." names get "." and `instance`, "XXX" becomes `station`.
    /// With `names`, every name found takes a reference (`addTag`) and is listed.
    QString expandTagReferences(const QString &text, const QString &station,
                                const QString &instance, QStringList *names = nullptr);
    /// As `expandTagReferences` with names, but no reference is taken: `taken` receives the
    /// names that take one, in order, and `listed` those listed. For a caller that completes
    /// the same text again and again and takes the references itself (`addTag`).
    QString completeTagReferences(const QString &text, const QString &station,
                                  const QString &instance, QStringList &taken,
                                  QStringList &listed) const;
    /// The tag's actual value text, or its history value for a name with a leading "#" (a
    /// leading "@" is ignored). `valid` receives the tag's valid flag; a tag the store does
    /// not hold gives "No data" and false.
    QString getTagValue(const QString &name, bool *valid = nullptr) const;
    /// Mode 1 gives the expression with each reference replaced by its value text; any other
    /// mode runs it as a script with the values as arguments: "1" and "0" for booleans, "0"
    /// for a syntax error, a result holding "NaN" or an expression that ran out of time, else
    /// the result's text. `error` becomes true when a referenced tag is missing or invalid,
    /// or the script could not run.
    QString evaluateExpression(const QString &expression, int mode, bool *error = nullptr);
    /// The script engine of the expressions, for its limits.
    ExpressionEngine &expressionEngine() { return *m_expressions; }

    // Registrations for changes. A context is the text a window registers under and removes
    // all its registrations by.
    /// Posts the queued repaint and tag calls of windows; the calls that one push, update or
    /// answer asks for, the listener's included, go out together as one event.
    UpdateNotifier &updateNotifier() { return m_notifier; }
    /// The listener that brings the targets up to date; null takes it off. One at a time.
    void setTargetListener(TagTargetListener *listener) { m_targetListener = listener; }
    TagTargetListener *targetListener() const { return m_targetListener; }
    /// Registers the target under every "@name" of the expression. True when any pair is new.
    bool registerTargetExpression(const QString &context, const QString &expression,
                                  TagTarget *target);
    /// True when any pair is new.
    bool registerTargetTags(const QString &context, TagTarget *target, const QStringList &tags);
    /// Forgets every registration of the target, as when it is destroyed.
    void removeTarget(TagTarget *target) { m_itemRegistrations.removeTarget(target); }
    /// The window's `addToUpdateList(QString,QString)` receives the name and actual value of
    /// every change pushed for the tags.
    void registerWidgetTags(const QString &context, QObject *window, const QStringList &tags);
    void removeItemFromUpdateList(const QString &context);
    void removeWidgetFromUpdateList(const QString &context);
    void clearItemUpdateList();
    void clearItemTagMap();
    void clearWidgetUpdateList();
    void clearWidgetTagMap();
    /// Targets registered under the tag, most recently registered first.
    QVector<TagTarget *> targetsForTag(const QString &tag) const;
    /// Windows registered under the tag, most recently registered first.
    QVector<QObject *> windowsForTag(const QString &tag) const;

    // The disk cache and the in-memory file map.
    /// False with `useCache` false, for an unsafe name or a file the cache lacks.
    bool readCachedFile(const QString &name, bool useCache, QByteArray &data) const;
    bool writeCachedFile(const QString &name, bool useCache, const QByteArray &data);
    bool removeCachedFile(const QString &name, bool useCache);
    bool isFileCached(const QString &name) const { return m_cache.contains(name); }
    void clearCache();
    /// A picture's colour or string table from the cache, read through an in-memory copy that
    /// writing, removing or clearing the entry drops: pictures read their tables at every
    /// evaluation. False when the cache lacks it.
    bool readPictureTable(const QString &name, QByteArray &data) const;
    QString cacheDirectory() const { return m_cache.directory(); }
    /// Running instances of the display for this user (this one included); 0 when unknown.
    static int instanceCount();
    /// Keeps the last values of tags (name -> actual value) for the next opening of a picture.
    void cacheTagValues(const QMap<QString, QString> &values);
    /// Gives every listed tag the store holds its cached value; sorts `names`.
    void restoreCachedTagValues(QStringList &names);
    void addFile(const QString &name, const QByteArray &data) { m_fileMap.insert(name, data); }
    bool hasFile(const QString &name) const { return m_fileMap.contains(name); }
    QByteArray file(const QString &name) const { return m_fileMap.value(name); }

    // Stations, by canonical decimal key ("007" and "7" are one station). Keys sort as text.
    const QMap<QString, StationEntry> &stations() const { return m_stationEntries; }
    QMap<QString, StationEntry> stationMap() const { return m_stationEntries; }
    /// The stored entry, changed in place through the reference; for a key the store lacks an
    /// empty entry that is not kept: check `numberValue` before changing anything.
    StationEntry &station(const QString &key);
    void setStation(const QString &key, const StationEntry &entry);
    void clearStations() { m_stationEntries.clear(); }
    bool hasStation(const QString &key) const;
    QStringList stationKeys() const { return m_stationEntries.keys(); }
    /// "" when no station has the number.
    QString stationName(int number) const;
    /// The number of the first station in key order with exactly that name; "" when none.
    QString stationNumberByName(const QString &name) const;
    /// The first station in key order with the number: its reference number goes to
    /// `referenceNumber`. False, leaving it unchanged, when there is none.
    bool findStationByNumber(int number, int &referenceNumber) const;
    /// The reverse of `findStationByNumber`.
    bool findStationBySecondNumber(int referenceNumber, int &number) const;
    QMap<int, QString> stationNumberMap() const;
    /// The keys ordered by the stations' database ids (as three-digit texts: ids above 999
    /// sort as text).
    QStringList stationKeysByReferenceNumber() const;
    /// Sets a station field's tag name when the store holds the station.
    void setStationFieldTag(const QString &key, const QString &field, const QString &tag);
    /// The canonical form of a station key: decimal without leading zeros when it is a number.
    static QString stationKey(const QString &key);

    // Groups and account types.
    const QMap<int, GroupRecord> &groups() const { return m_groupMap; }
    void setGroupMap(const QMap<int, GroupRecord> &groups) { m_groupMap = groups; }
    /// Empties the groups and puts station rights through groups out of force.
    void clearGroups();
    /// The first group in id order whose path (Latin-1) equals the text; an empty group that
    /// is not kept when none does.
    GroupRecord &findGroupByName(const QByteArray &path);
    const QMap<int, UserAccountType> &accountTypes() const { return m_accountTypes; }
    void setAccountTypes(const QMap<int, UserAccountType> &types) { m_accountTypes = types; }
    void clearAccountTypes() { m_accountTypes.clear(); }

    // Privileges. Mask 0 asks whether the user lacks the privilege (a deny test), 1, 2 or 3
    // whether the user holds all of its bits. Nobody logged on holds nothing.
    bool hasPrivilege(int id, int mask) const;
    bool hasPrivilege(Privilege privilege, Access access) const
    {
        return hasPrivilege(int(privilege), int(access));
    }
    /// The user's own rights, or, while station rights through groups are in force, those of
    /// the account type the user has in the first group holding the station. A station in no
    /// group, or an account type the store lacks, holds nothing.
    bool hasStationPrivilege(int id, int mask, int station) const;
    bool hasStationPrivilege(Privilege privilege, Access access, int station) const
    {
        return hasStationPrivilege(int(privilege), int(access), station);
    }

public slots:
    /// Stores one subscription result that a window fills itself; tells nobody.
    void processSubscription(const QString &tag, const QString &tagRef, const QString &value);
    /// The server's answer to a subscription: items "name|reference|value".
    void processSubscription(const QStringList &subscription);
    /// Changes pushed by the server: items "reference|raw|actual|history", in order.
    void updateTags(const QStringList &tags);
    /// Sets a tag's values by its name (client-side tags, the clock, replays) and tells its
    /// objects and windows.
    void updateTagRef(const QString &tagRef, const QString &tagRaw, const QString &tagAct,
                      const QString &tagHgr);
    /// The one-second tick of SYSTEM.DATUM and SYSTEM.TIJD.
    void UpdateSeconds();
    /// Publishes the logged-on user's system tags.
    void setUser();
    void setMissingValue(const QString &text) { m_missingValue = text; }
    void setAlarmPrioDescription(const QString &code, const QString &description);
    void removeFile(const QString &fileName) { m_fileMap.remove(fileName); }

private:
    void windowDestroyed(QObject *window);
    void stopWatching(const QVector<TagTarget *> &targets);
    void stopWatching(const QVector<QObject *> &windows);
    /// The work of `expandTagReferences`; without `taken` nothing is listed.
    QString completeReferences(const QString &text, const QString &station, const QString &instance,
                               QStringList *taken, QStringList *listed) const;
    /// Tells the targets and windows registered under the tag.
    void notify(const QString &tag, const QString &actualValue);
    /// Stores one pushed change "reference|raw|actual|history" and tells whom it concerns;
    /// `found` is the route of its reference when that is already known.
    void applyPush(const QString &item, std::optional<const TagRoutes::Route *> found);
    /// The same for one name of the change's reference, looking everything up by name.
    void applyPushByName(const QString &name, QStringView actual, QStringView raw,
                         QStringView history);
    /// Starts fetching what `count` pushed changes from `first` on will read, and finds their
    /// routes into `routes` (null where there is none); changes nothing.
    void prefetchPushes(const QStringList &items, int first, int count,
                        const TagRoutes::Route **routes);
    void tellTargets(const TagRoutes::Objects *targets);
    /// Tells the windows, most recently registered first, of the tag's new actual value.
    /// The entry holding a name's value as `getTagValue` reads it; `history` tells which of
    /// its values. Null when the store does not hold the name.
    const TagEntry *findTagValue(const QString &name, bool *history) const;
    void tellWindows(const QString &tag, const TagRoutes::Windows *windows,
                     const QString &actualValue);
    void setClientTag(const QString &name, const QString &value);
    void startClock();
    void tickDate();
    void tickTime();

    UserRecord m_user;
    QMap<QString, StationEntry> m_stationEntries;
    QMap<QString, QByteArray> m_fileMap;
    TagStore m_tags;
    ConfigurationNames m_trendConfigurations{ConfigurationNames::Kind::Trend};
    ConfigurationNames m_reportConfigurations{ConfigurationNames::Kind::Report};
    RegistrationMaps<TagTarget> m_itemRegistrations;
    TagTargetListener *m_targetListener = nullptr;
    RegistrationMaps<QObject> m_widgetRegistrations;
    TagRoutes m_routes{m_tags, m_itemRegistrations, m_widgetRegistrations};
    QHash<QObject *, QMetaObject::Connection> m_windowWatches;
    UpdateNotifier m_notifier;
    bool m_useCache = true;
    FileCache m_cache;
    mutable QHash<QString, QByteArray> m_pictureTables; ///< by the cache's key
    mutable QString m_lastTableName;                    ///< the name last read by readPictureTable
    mutable QString m_lastTableKey;                     ///< and its key in m_pictureTables
    QString m_missingValue;
    StationEntry m_emptyStation;
    QMap<QString, QString> m_alarmPrioDescriptions;
    bool m_versionConflict = false;
    bool m_tarnelDllServer = false;
    QMap<QString, QString> m_mapInfoTexts;
    bool m_designMode = false;
    QMap<int, UserAccountType> m_accountTypes;
    QMap<int, GroupRecord> m_groupMap;
    bool m_stationGroupRights = false;
    GroupRecord m_emptyGroup;
    QTimer m_clock;
    std::unique_ptr<ExpressionEngine> m_expressions;
};

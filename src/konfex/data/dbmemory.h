// Copyright (c) Vistrel developers
#pragma once
#include "data/knownstation.h"
#include "data/stationrecord.h"
#include "data/tagvalueentry.h"
#include "data/userrecord.h"
#include "records/stationconfiguration.h"

#include <QMap>
#include <QObject>
#include <QStringList>

namespace konfex {

/// The configuration program's store for the time a user is logged on: the stations as station
/// records, the full station configurations of XML configuration mode, the template names of
/// each protocol, the tag values the server pushes, and the logged-on user with the privilege
/// check every window asks. It never talks to the server: the server link, the log-on and the
/// windows write into it. Station references that windows pass as text are decimal numbers; a
/// text that is no number is a station that is not there. Windows that only show or look up
/// stations ask `knownStations`, which answers in both configuration modes; the station records
/// are record mode's alone.
class DBMemory : public QObject
{
    Q_OBJECT
public:
    explicit DBMemory(QObject *parent = nullptr);

    // Stations.
    /// A copy of the stored record; an empty one when the station is not there.
    StationRecord station(const QString &stationRef) const;
    bool hasStation(const QString &stationRef) const;
    /// Stores a copy, replacing the one there; a reference that is no number stores nothing.
    void setStation(const QString &stationRef, const StationRecord &record);
    const QMap<int, StationRecord> &stations() const { return m_stations; }
    /// The known station numbers in ascending order, as decimal texts.
    QStringList stationRefs() const;
    /// For every known station above 0: its SCADA id as a number, or its plant number when the
    /// SCADA id is 0 or less (a text that is no number counts as 0).
    QMap<int, int> stationScadaIds() const;

    // The stations of either mode.
    /// Station reference -> its name, plant number, SCADA id, group and protocol: from the
    /// station records in record mode, from the station configurations in XML configuration
    /// mode. The map stays the same object; it follows every change of the store.
    const QMap<int, KnownStation> &knownStations() const;
    /// An empty station (record number 0) when there is none under the reference.
    KnownStation knownStation(int stationRef) const { return knownStations().value(stationRef); }
    bool knowsStation(int stationRef) const { return knownStations().contains(stationRef); }

    // Station configurations of XML configuration mode.
    /// The stored configuration, or one empty configuration (always the same object) for a
    /// station without one; valid until that configuration is removed or the store emptied.
    const StationConfiguration &configStation(int stationRef) const;
    /// Every stored configuration, in ascending station order.
    const QMap<int, StationConfiguration> &configStations() const { return m_configurations; }
    /// Stores a copy, replacing the one there; true.
    bool setConfigStation(int stationRef, const StationConfiguration &configuration);
    /// Removes the configuration if there is one; true in every case.
    bool eraseConfigStation(int stationRef);

    // Templates and mode.
    /// Protocol name in upper case -> its template names in upper case.
    const QMap<QString, QStringList> &templates() const { return m_templates; }
    void setTemplates(const QMap<QString, QStringList> &templates) { m_templates = templates; }
    bool xmlMode() const { return m_xmlMode; }
    void setXmlMode(bool on);

    // The logged-on user.
    UserRecord &user() { return m_user; }
    const UserRecord &user() const { return m_user; }
    int userId() const { return m_user.id(); }
    /// 0 or less: nobody is logged on.
    int userLevel() const { return m_user.userLevel(); }
    /// Level 1 asks for the read bit, 2 for the write bit, 0 whether the user holds no right on
    /// the privilege; false for everything while nobody is logged on.
    bool hasPrivilege(int privilege, int level) const;

    // Tags.
    /// The values stored under a server reference; an empty entry when there are none.
    TagValueEntry tag(const QString &tagRef) const { return m_tags.value(tagRef); }
    bool hasTag(const QString &tagRef) const { return m_tags.contains(tagRef); }
    /// The server reference of a tag name (without a leading "#"); empty when unknown.
    QString tagRef(const QString &tagName) const { return m_tagRefs.value(tagName); }
    /// The key of the tag map for a SYSTEM tag name "SYSTEM.PART1[.PART2]", creating its entry
    /// when there is none.
    QString resolveTagName(const QString &tagName);

    /// The log-off: every map emptied and XML configuration mode off. The user record is reset
    /// by the log-off itself (`user().clear()`).
    void clear();

public slots:
    /// A subscribed tag's value: a tag name beginning with "#" carries the history value.
    void processSubscription(const QString &tag, const QString &tagRef, const QString &value);
    /// Publishes the user's name and level as the tags SYSTEM.INLOGNAAM and SYSTEM.INLOGNIVO.
    void setUser();
    void removeFile(const QString &fileName);
    bool removeStation(const QString &stationRef);
    bool removeConfigStation(int stationRef);
    /// New values of a known tag; ignored in XML configuration mode.
    void updateTagRef(const QString &tagRef, const QString &tagRaw, const QString &tagAct,
                      const QString &tagHgr);

private:
    void publishSystemTag(const QString &tagName, const QString &value);
    void stationsChanged() { m_knownStale = true; }

    QMap<int, StationConfiguration> m_configurations;
    QMap<int, StationRecord> m_stations;
    QMap<QString, QByteArray> m_files;
    QMap<QString, TagValueEntry> m_tags;
    QMap<QString, QString> m_tagRefs;
    bool m_xmlMode = false;
    QMap<QString, QStringList> m_templates;
    UserRecord m_user;
    const StationConfiguration m_emptyConfiguration;
    // Built when asked after a change: windows look stations up cell by cell.
    mutable QMap<int, KnownStation> m_knownStations;
    mutable bool m_knownStale = true;
};

} // namespace konfex

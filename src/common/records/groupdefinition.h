// Copyright (c) Vistrel developers
#pragma once
#include <QString>
#include <QVector>

/// A group of the user administration: the reference the server gave it, a name, a group type
/// and its member stations. It travels as "reference|name|type" followed by "|station" per
/// member, unenciphered.
class GroupDefinition
{
public:
    /// Decimal text; empty for a group the server has not stored yet.
    const QString &reference() const { return m_reference; }
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    int type() const { return m_type; }
    void setType(int type) { m_type = type; }

    /// Member station numbers in the order added; duplicates are kept.
    const QVector<int> &stations() const { return m_stations; }
    void addStation(int station) { m_stations.append(station); }
    void clearStations() { m_stations.clear(); }
    /// Whether the station whose number the text holds is a member; a text that is not a
    /// number asks for station 0.
    bool containsStation(const QString &stationNumber) const;

    /// Fills the group from its text, appending the stations to those it has. A text of fewer
    /// than 3 fields leaves the group unchanged and returns false.
    bool fromString(const QString &text);
    QString toString() const;

    bool operator==(const GroupDefinition &other) const
    {
        return m_reference == other.m_reference && m_name == other.m_name &&
               m_type == other.m_type && m_stations == other.m_stations;
    }
    bool operator!=(const GroupDefinition &other) const { return !(*this == other); }

private:
    QString m_reference;
    QString m_name;
    int m_type = 0;
    QVector<int> m_stations;
};

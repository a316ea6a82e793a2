// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVector>

/// The demo server's small water network: pumping stations in nested groups, each with a
/// water level, a flow, two pumps, a picture and the status tags the station tree follows.
/// Every step of the simulation moves the levels, starts and stops the pumps, raises or clears
/// the level alarm and now and then a pump fault that lasts a few steps; the station's alarm
/// total counts both.
class DemoNetwork
{
public:
    struct Station
    {
        int number = 0;
        QString name;
        QString group;
        QString label;
        double latitude = 0.0;
        double longitude = 0.0;
        double level = 0.0;  ///< metres
        double inflow = 0.0; ///< metres per step
        bool pump1 = false;
        bool pump2 = false;
        QString picture;    ///< the station's picture, "file|title"
        int faultSteps = 0; ///< steps the pump fault still lasts
    };

    DemoNetwork();

    const QVector<Station> &stations() const { return m_stations; }
    /// Renames a station and moves it to another group (the configuration program's enrolment);
    /// false when the network has no such station.
    bool setStationNaming(int number, const QString &name, const QString &group);
    /// The station tree as answer 315 carries it, before packing: Latin-1 text.
    /// `sharedTrends` are the names of the shared graph configurations.
    QByteArray treePayload(const QStringList &sharedTrends = {}) const;
    /// Answer 431: "station;value" per station joined by "{}" (value 1: the station can be
    /// called up).
    QByteArray extraStationInfo() const;
    /// Answer 104 to a subscription: "name|reference|value" per name. A name the network does
    /// not hold is answered with itself as its reference, as the server answers unknown tags.
    QStringList subscribe(const QStringList &names) const;
    /// The current value of a tag; empty when the network does not hold it.
    QString value(const QString &name) const;
    /// One step of the simulation: "reference|raw|actual|history" for every tag that changed.
    QStringList step();
    /// True when the network holds the tag.
    bool holds(const QString &name) const { return m_tags.contains(name); }
    /// The name of the tag with the reference ("T5" gives "002.NIVEAU"); empty when none has.
    QString nameOf(const QString &reference) const;
    /// The station whose tag the text names, by the tag's name or its reference ("001.P1",
    /// its reference "T3" and "COM.001.STAT" give 1); 0 when the network holds no such tag.
    int stationOf(const QString &nameOrReference) const;
    /// Sets a tag the network holds; the change as `step` gives it (none when the value stays).
    QStringList setValue(const QString &name, const QString &value);
    /// Switches pumps as setpoints "NNN.P1|1" ask; the changes as `step` gives them. A pump
    /// started by hand runs until the level falls to the stop level.
    QStringList applyPumpSetpoints(const QStringList &items);

private:
    struct Tag
    {
        QString reference;
        QString value;
    };
    void addTag(const QString &name, const QString &reference, const QString &value);
    /// True when the text is the tag's name or its reference.
    bool names(const QString &nameOrReference, const QString &name) const;
    /// Writes the station's state into its tags; appends each change to `changes`.
    void publish(const Station &station, QStringList *changes);
    void set(const QString &name, const QString &value, QStringList *changes);

    QVector<Station> m_stations;
    QMap<QString, Tag> m_tags;
    QRandomGenerator m_random;
};

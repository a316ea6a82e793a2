// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>

class DemoNetwork;

/// The configuration program's station list on the demo server: the network's stations as
/// station lines, changed by the station list editor's enrolment (140). Names and groups of
/// the network's own stations follow, so the operator display shows them too; stations added
/// or removed exist only in this list.
class DemoKonfexStations
{
public:
    /// What an enrolment did, by station number.
    struct Outcome
    {
        QList<int> added;
        QList<int> changed;
        QList<int> removed;
    };

    explicit DemoKonfexStations(DemoNetwork &network);

    /// Every station line, as answer 125 carries them.
    QByteArray lines() const;
    /// One station's line; empty when the list has no such station.
    QByteArray line(int number) const;
    bool holds(int number) const { return m_stations.contains(number); }
    /// Applies station lines and removal lines (a number and empty columns).
    Outcome enrol(const QString &text);

private:
    DemoNetwork &m_network;
    /// Station number -> its line; the server's own form of a station.
    QMap<int, QByteArray> m_stations;
};

// Copyright (c) Vistrel developers
#pragma once
#include "records/stationconfiguration.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <map>
#include <vector>

class DemoKonfexStations;
class DemoKonfexTags;
class DemoNetwork;

/// The demo server's station configurations in XML configuration mode ("--server-kind
/// tarneldll"): the demo stations as the record mode describes them (station lines and tag
/// lists), and the enrolments of the configuration program applied while it runs. Names and
/// groups of the network's own stations follow an enrolment, so the operator display shows
/// them too.
class DemoKonfexXmlStations
{
public:
    /// What an enrolment did: the steps it announced with their results, and the stations it
    /// stored and deleted.
    struct Enrolment
    {
        QStringList todo;
        QByteArray statusList;
        std::vector<int> stored;
        std::vector<int> deleted;
        QStringList notes; ///< what changed, a line per station, for the log
    };

    DemoKonfexXmlStations(DemoNetwork &network, const DemoKonfexStations &stations,
                          const DemoKonfexTags &tags);

    /// The station XML of every station, or of the given ones, with their tags.
    QByteArray stationsXml() const;
    QByteArray stationsXml(const std::vector<int> &ids) const;
    /// Whether a station of that id is held.
    bool holds(int id) const { return m_stations.count(id) > 0; }
    /// Applies request 373: new stations (negative ids) get the next free id, stations without
    /// a name are deleted, the others replaced.
    Enrolment enrol(const QStringList &actions, const QByteArray &xml);

private:
    DemoNetwork &m_network;
    std::map<int, StationConfiguration> m_stations;
};

// Copyright (c) Vistrel developers
#pragma once
#include "records/stationconfiguration.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <map>
#include <vector>

class DemoNetwork;

/// The demo server's station configurations in XML configuration mode ("--server-kind
/// tarneldll"): the stations of the network with a protocol, a transport and a template, the
/// template files, and the enrolments of the configuration program applied while it runs.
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
    };

    explicit DemoKonfexXmlStations(const DemoNetwork &network);

    /// The station XML of every station, or of the given ones, with their tags.
    QByteArray stationsXml() const;
    QByteArray stationsXml(const std::vector<int> &ids) const;
    /// The template file of that name (any case); empty for an unknown name.
    static QByteArray templateFile(const QString &name);
    /// Applies request 373: new stations (negative ids) get the next free id, stations without
    /// a name are deleted, the others replaced.
    Enrolment enrol(const QStringList &actions, const QByteArray &xml);

private:
    std::map<int, StationConfiguration> m_stations;
};

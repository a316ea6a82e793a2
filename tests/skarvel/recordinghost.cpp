// Copyright (c) Vistrel developers
#include "recordinghost.h"

#include <QCoreApplication>
#include <QEvent>

#include <utility>

// Collects report requests for the tests and builds the stations they work with. RequestReportXML
// appends to a list that takeRequests hands over and empties, so each call returns only what came
// in since the last one. Before that, takeRequests delivers the queued calls waiting for this
// object, so requests sent through a queued connection are included without running an event loop.
QStringList RecordingHost::takeRequests()
{
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    return std::exchange(m_requests, {});
}

void RecordingHost::RequestReportXML(const QString &request)
{
    m_requests.append(request);
}

Station makeStation(const QString &number, int reference, const QString &name,
                    const QString &groups)
{
    Station station;
    station.setNumber(number);
    station.setReferenceNumber(reference);
    station.setName(name);
    station.setGroups(groups);
    return station;
}

QMap<QString, Station> demoNetwork()
{
    struct Row
    {
        int number;
        const char *name;
        const char *groups;
    };
    const Row rows[] = {{1, "Gemaal Noorderpolder", "Polders|Noord"},
                        {2, "Gemaal Oosterkade", "Polders|Noord"},
                        {3, "Gemaal Zuiderdijk", "Polders|Zuid"},
                        {4, "Rioolgemaal Havenweg", "Riolering"}};
    QMap<QString, Station> stations;
    // The row number serves three times: row 1 gives the map key "1", the station number "1" and
    // the reference number 1.
    for (const Row &row : rows) {
        const QString number = QString::number(row.number);
        stations.insert(number, makeStation(number, row.number, QString::fromUtf8(row.name),
                                            QString::fromUtf8(row.groups)));
    }
    return stations;
}

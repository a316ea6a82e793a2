// Copyright (c) Vistrel developers
#include "recordinghost.h"

#include <QCoreApplication>
#include <QEvent>

#include <utility>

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
    QMap<QString, Station> stations;
    stations.insert(QStringLiteral("1"),
                    makeStation(QStringLiteral("1"), 1, QStringLiteral("Gemaal Noorderpolder"),
                                QStringLiteral("Polders|Noord")));
    stations.insert(QStringLiteral("2"),
                    makeStation(QStringLiteral("2"), 2, QStringLiteral("Gemaal Oosterkade"),
                                QStringLiteral("Polders|Noord")));
    stations.insert(QStringLiteral("3"),
                    makeStation(QStringLiteral("3"), 3, QStringLiteral("Gemaal Zuiderdijk"),
                                QStringLiteral("Polders|Zuid")));
    stations.insert(QStringLiteral("4"),
                    makeStation(QStringLiteral("4"), 4, QStringLiteral("Rioolgemaal Havenweg"),
                                QStringLiteral("Riolering")));
    return stations;
}

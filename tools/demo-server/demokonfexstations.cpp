// Copyright (c) Vistrel developers
#include "demokonfexstations.h"

#include "demonetwork.h"

#include "data/stationrecord.h"

#include <QRegularExpression>

namespace {
constexpr int shortestStationLine = 3;
} // namespace

DemoKonfexStations::DemoKonfexStations(DemoNetwork &network)
    : m_network(network)
{
    for (const DemoNetwork::Station &station : network.stations()) {
        StationRecord record;
        record.setRecordNumber(station.number);
        record.setScadaId(QString::number(station.number));
        record.setPlantNumber(QString::number(station.number));
        record.setName(station.name);
        record.setGroup(station.group);
        record.setProtocol(QStringLiteral("COMLI"));
        record.setConnectionType(QStringLiteral("TCPIP"));
        record.setNodeNumber(station.number);
        record.setTemplateName(QStringLiteral("GEMAAL.CSV"));
        m_stations.insert(station.number, record.toCsvLine().toLatin1());
    }
}

QByteArray DemoKonfexStations::lines() const
{
    QByteArray text;
    for (const QByteArray &line : m_stations)
        text += line;
    return text;
}

QByteArray DemoKonfexStations::line(int number) const
{
    return m_stations.value(number);
}

DemoKonfexStations::Outcome DemoKonfexStations::enrol(const QString &text)
{
    Outcome outcome;
    static const QRegularExpression lineEnd(QStringLiteral("\r?\n"));
    for (const QString &line : text.split(lineEnd)) {
        StationRecord record;
        if (line.size() < shortestStationLine || !record.fromCsvLine(line) ||
            record.recordNumber() <= 0)
            continue;
        const int number = record.recordNumber();
        if (record.name().isEmpty()) {
            if (m_stations.remove(number) > 0)
                outcome.removed.append(number);
            continue;
        }
        (m_stations.contains(number) ? outcome.changed : outcome.added).append(number);
        m_stations.insert(number, record.toCsvLine().toLatin1());
        m_network.setStationNaming(number, record.name(), record.group());
    }
    return outcome;
}

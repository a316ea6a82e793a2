// Copyright (c) Vistrel developers
#pragma once
#include "demonetwork.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

/// What the demo server tells the station windows about its sample network, as the answers
/// carry it before packing (Latin-1 text, or an image file): the communication overview, the
/// monitoring service's lines, each station's address and photo, the duty groups and the
/// communication figures of a period.
class DemoStationAnswers
{
public:
    explicit DemoStationAnswers(const DemoNetwork &network);

    /// Answer 158: "station|last data|last trend|report|hh:mm" per station; a station with a
    /// pump fault has not sent data for longer than its age allows.
    QByteArray communicationStatus(const QDateTime &now) const;
    /// Answer 235: "number;status;text" per line, joined by "|"; one line per station.
    QByteArray monitoringLines() const;
    /// Answer 317: "street|postal code|city"; empty for a station the network lacks.
    QByteArray address(int station) const;
    /// Answer 160: a PNG picture of the station; empty for a station the network lacks.
    QByteArray photo(int station) const;
    /// Answer 354: the duty groups of the station ("number:name", "|"-joined) as first record.
    QByteArray dutySchedule(const QStringList &filter) const;
    /// Answer 356: the period of the filter, a third field, then "KEY|value" figures.
    QByteArray communicationInfo(const QStringList &filter) const;

private:
    const DemoNetwork::Station *station(int number) const;
    /// The value of a "Key|value" item of a filter list.
    static QString filterValue(const QStringList &filter, const QString &key);

    const DemoNetwork &m_network;
};

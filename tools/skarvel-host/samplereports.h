// Copyright (c) Vistrel developers
#pragma once
#include <skarvel/skarvel.h>

#include <QMap>
#include <QString>

struct HostRequest;

/// The host's answers to the dashboard's report methods, counted from the sample alarms of the
/// stations it knows: the method name, "|", then report XML with one "row" per group and type,
/// metatag, station or day.
class SampleReports
{
public:
    explicit SampleReports(const QMap<QString, Station> &stations);

    /// The answer text to a request; empty for a method the host does not serve.
    QString answer(const HostRequest &request) const;

    /// Longest period counted, in days; a longer request is cut at its start.
    static constexpr int maxPeriodDays = 3660;

private:
    QString alarmsByTypeAndGroup(const HostRequest &request) const;
    QString alarmsByType(const HostRequest &request) const;
    QString alarmsByStation(const HostRequest &request) const;
    QString alarmsBySampleDate(const HostRequest &request) const;

    QMap<QString, Station> m_stations;
};

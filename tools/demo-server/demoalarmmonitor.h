// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

class DemoAlarmPoints;
class DemoAlarmRegister;

/// The demo server's answers to the alarm monitor and the active alarms dialog, read from the
/// alarm register, its log and the alarm points: the programming lines (237 type 0), a month's
/// log (237 type 1), a station's active alarms (305) and the report of one station's alarm over
/// a period (322). Payloads are Latin-1 text, before packing.
class DemoAlarmMonitor
{
public:
    /// Register and points are not owned and outlive the monitor.
    DemoAlarmMonitor(const DemoAlarmRegister &alarms, const DemoAlarmPoints &points);

    /// Per station a comment line ("0;2;name (number)"), then "number;state;text" per alarm
    /// point, all joined by "|": state 1 while the register holds the point's alarm active.
    QByteArray programming() const;
    /// "stamp|text|state" per log entry of the month ("yyyyMM"; empty: the month of `now`),
    /// oldest first, joined by ";"; empty for a month that does not read.
    QByteArray monthLog(const QString &month, const QDateTime &now) const;
    /// The station's active alarms (also those acknowledged), oldest first, one readable line
    /// each, joined by ";".
    QByteArray activeAlarms(int station) const;
    /// "stamp|description|action|comment" per log entry of the station ("LokRef|") and alarm
    /// ("MetaTag|": the alarm ids that begin with it; "Item|": that alarm id) between
    /// "BeginDate|" and "EndDate|", oldest first, stamps delta-coded, joined by ";". Actions:
    /// 1 raised, 0 dropped, 2 acknowledged, the duty group for sent to.
    QByteArray report(const QStringList &filter) const;

private:
    QString stationName(int station) const;

    const DemoAlarmRegister &m_alarms;
    const DemoAlarmPoints &m_points;
};

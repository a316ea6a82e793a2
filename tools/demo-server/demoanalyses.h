// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class DemoAlarmLog;
class DemoNetwork;
class DemoTrends;

/// The demo's two stored analyses over its stations (offline map, station mini pictures, a
/// text and a line, the alarm list in the first) and the answers the analysis player needs:
/// the names list, the history of the period per tag and the alarm events of the period.
class DemoAnalyses
{
public:
    explicit DemoAnalyses(const DemoNetwork &network);

    /// Answer 265: the analyses and the station pictures, joined by "|".
    QByteArray names() const;
    /// An analysis by its name as listed (any case), or the picture of the analysis an alarm
    /// opens ("stdanalyse.tof"); empty when the demo has none.
    QByteArray file(const QString &name) const;
    /// Answers 110 to the history request 218 ("begin;end;tag..."): one payload per tag,
    /// "tag;stamp|value;..." with stamps shortened against the one before.
    static QList<QByteArray> history(const DemoTrends &trends, const QByteArray &request);
    /// Answer 326 to the alarm request 325: the raised, acknowledged and dropped alarms of the
    /// listed stations within the period, "stamp|alarm|station|text|code;...".
    static QByteArray alarms(const DemoAlarmLog &log, const QStringList &request);

private:
    QMap<QString, QByteArray> m_files; ///< by upper-case name
    QStringList m_names;
};

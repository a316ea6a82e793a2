// Copyright (c) Vistrel developers
#pragma once
#include <QDate>
#include <QString>
#include <QVector>

/// Made-up but steady alarm counts of the demo network: how many alarms of each metatag a
/// station raised on a day. The same station, day and metatag always give the same count, so
/// the charts can be compared between runs and drill-downs add up.
class SampleAlarms
{
public:
    struct Metatag
    {
        QString name;
        QString alarmType;  ///< the display name the overview shows
        QString alarmClass; ///< "A" to "D" or "H"
    };

    static const QVector<Metatag> &metatags();
    /// The code the dashboard sends for an alarm type's display name: THERM, LEVEL, COMM, or A
    /// for every other type.
    static QString typeCode(const QString &alarmType);
    /// Alarms of the metatag (an index into `metatags()`) at the station on the day.
    static int count(int station, const QDate &day, int metatag);
};

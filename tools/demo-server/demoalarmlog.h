// Copyright (c) Vistrel developers
#pragma once
#include "demonetwork.h"

#include <QDateTime>
#include <QString>
#include <QVector>

/// What happened to the demo's alarms, oldest first: each alarm raised, sent to its station's
/// duty group, acknowledged and dropped. It starts with a few weeks of made-up history, so that
/// the alarm monitor's month logs and reports show something from the first moment.
class DemoAlarmLog
{
public:
    enum class Action { Raised, SentTo, Acknowledged, Dropped };

    struct Entry
    {
        QString stamp; ///< yyyyMMddHHmmss
        int station = 0;
        QString alarmId;
        QString description;
        Action action = Action::Raised;
        QString recipients;
    };

    /// The history lies before the day of `now`.
    DemoAlarmLog(const DemoNetwork &network, const QDateTime &now);

    /// Keeps the entry in stamp order; the oldest go beyond a few thousand entries.
    void record(const Entry &entry);
    const QVector<Entry> &entries() const { return m_entries; }

    /// The duty group the station's alarms are sent to.
    static QString dutyGroup(const DemoNetwork::Station &station);

private:
    QVector<Entry> m_entries;
};

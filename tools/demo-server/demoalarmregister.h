// Copyright (c) Vistrel developers
#pragma once
#include "demoalarmlog.h"
#include "demonetwork.h"

class DemoAlarmPoints;

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

/// The demo server's alarms, raised by its network: a level above the alarm level and a pump
/// fault each raise an alarm of their station, which drops when the cause is gone. Alarms are
/// active (1), dropped (2, waiting for acknowledgement) or acknowledged while still active (3);
/// an alarm that is both dropped and acknowledged is done and leaves the register. A few
/// standing alarms of other kinds are there from the start. The register answers the alarm
/// list (286, with period, filters, sort and pages), the alarm bar (369) and each station's
/// summary tag "AA<n>", and takes acknowledgements ("reference|1" setpoints) and deletions.
/// What happens to the alarms goes to its log.
class DemoAlarmRegister
{
public:
    struct Alarm
    {
        int reference = 0;
        int station = 0;
        QString stamp; ///< yyyyMMddHHmmss
        QString alarmId;
        QString description;
        int state = 1;
        QString priority;
        bool suspended = false;
        QString recipients;
        QString cause; ///< what raised it ("LEVEL", "PUMP"); empty for a standing alarm
    };

    /// The standing alarms date from before the clock's present time. The network outlives
    /// the register.
    explicit DemoAlarmRegister(const DemoNetwork &network);

    /// Raises and drops the alarms of the network's present state. Returns the summary tags
    /// that changed, as pushes ("AA<n>|value|value|value").
    QStringList follow(const QDateTime &now);
    /// Acknowledges the alarms of the "reference|1" items; other items are left alone.
    QStringList acknowledge(const QStringList &items);
    /// Deletes the alarms whose references the text lists, joined by ";".
    QStringList remove(const QString &references);

    /// Answer 287: the start line, the number of matching alarms and the page, stamps
    /// shortened as the server writes them.
    QByteArray page(const QStringList &filter) const;
    /// Answer 370: the latest alarm by state and stamp, and the counts; "-" for none.
    QByteArray barSummary() const;
    /// The subscription answer with the summary tags answered from the register.
    QStringList withSummaries(const QStringList &subscription) const;
    /// The value of a station's summary tag; empty for a station the network lacks.
    QString summary(int station) const;
    int count() const { return m_alarms.size(); }
    const QVector<Alarm> &alarms() const { return m_alarms; }
    const DemoAlarmLog &log() const { return m_log; }
    /// The network's station of that number; null when it has none.
    const DemoNetwork::Station *station(int number) const;
    /// Takes each alarm's priority and suspension from the station's alarm points (not owned;
    /// they outlive the register).
    void setPoints(const DemoAlarmPoints *points) { m_points = points; }

    /// An alarm as the event log follows it.
    struct Entry
    {
        int reference = 0;
        int station = 0;
        QString alarmId;
        QString description;
        int state = 1;
        bool suspended = false;
    };
    QVector<Entry> entries() const;

private:
    void raise(const DemoNetwork::Station &station, const QString &cause, const QDateTime &now);
    void drop(int station, const QString &cause, const QDateTime &now);
    void record(const Alarm &alarm, DemoAlarmLog::Action action, const QDateTime &when);
    /// The alarm comes first in the bar: the lower state, then the later stamp.
    static bool before(const Alarm &one, const Alarm &other);
    /// Whether the alarm passes every item of the filter.
    bool matches(const Alarm &alarm, const QStringList &filter) const;
    QString fieldText(const Alarm &alarm, const QString &key) const;
    QString priorityOf(const Alarm &alarm) const;
    bool isSuspended(const Alarm &alarm) const;
    /// The summary changes of the stations, against what was last published.
    QStringList publishSummaries();

    const DemoNetwork &m_network;
    DemoAlarmLog m_log;
    QVector<Alarm> m_alarms;
    QMap<int, QString> m_published; ///< station -> summary last pushed
    int m_nextReference = 1;
    const DemoAlarmPoints *m_points = nullptr;
};

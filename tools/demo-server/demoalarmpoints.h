// Copyright (c) Vistrel developers
#pragma once
#include "demonetwork.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

/// The alarm points of the demo stations: each alarm a station can raise, with its number,
/// text, priority code, description, item and sub-item, and the hour until which it is
/// suspended. They answer the priorities window (194 to 197, a send pending for a few steps
/// before its codes take effect), the stored priority lists (333 to 337) and the suspension
/// list (245 to 248). The alarm register reads each alarm's priority and suspension here.
class DemoAlarmPoints
{
public:
    struct Point
    {
        QString reference;
        int station = 0;
        QString alarmId; ///< the item, as the alarm register names the alarm
        QString number;
        QString text;
        QString code;
        QString description;
        QString hour; ///< "yyyyMMddHH", empty when not suspended
    };

    /// Steps (and at least one answer that showed it pending) before a send is done.
    static constexpr int pendingSteps = 2;

    /// The standing suspension lasts from the clock's present time. The network outlives the
    /// points.
    explicit DemoAlarmPoints(const DemoNetwork &network);

    /// Answer 195 for the station: header, then one record per alarm point.
    QByteArray priorities(int station);
    /// Takes a list of request 196 ("station", "reference|code" ...); answer 197's status:
    /// 2 when it changes a priority, 1 when it changes none, 0 for a station without points.
    QString send(const QStringList &list);
    /// Moves a pending send on; done, its codes take effect.
    void step();

    /// Answer 334: the names of the station's stored lists.
    QByteArray listNames(int station) const;
    /// Answer 336: "item|sub-item|level" of each alarm of the list.
    QByteArray storedList(int station, const QString &name) const;
    /// Stores a list of request 337 (the same list as 196) under the name.
    void store(int station, const QString &name, const QStringList &list);

    /// Answer 246: the alarms of the station, or of every station below 1.
    QByteArray suspensionList(int station) const;
    /// Takes request 247 ("reference|hour[|station]" ...) and answers 248, one record each.
    QByteArray suspend(const QString &text);

    /// The priority code of a station's alarm; `fallback` for an alarm without a point.
    QString priorityOf(int station, const QString &alarmId, const QString &fallback) const;
    /// Whether the alarm is suspended at the moment (through the hour its point names).
    bool isSuspended(int station, const QString &alarmId, const QDateTime &now) const;
    /// Every station's points, station by station in the order of their numbers.
    const QVector<Point> &points() const { return m_points; }

private:
    struct PendingSend
    {
        int station = 0;
        QMap<QString, QString> codes; ///< reference -> code
        int steps = 0;
        bool reported = false;
    };

    Point *point(const QString &reference);
    const Point *point(int station, const QString &alarmId) const;
    QMap<QString, QString> codesOf(int station) const;

    QVector<Point> m_points;
    QMap<int, QMap<QString, QMap<QString, QString>>> m_lists; ///< station -> name -> ref -> code
    QVector<PendingSend> m_pending;
};

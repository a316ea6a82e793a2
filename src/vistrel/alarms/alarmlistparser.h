// Copyright (c) Vistrel developers
#pragma once
#include "alarms/alarmrow.h"
#include "lists/pagedlistanswer.h"

#include <QByteArray>
#include <QHash>

/// An alarm list answer (287) as read.
using AlarmListAnswer = PagedListAnswer<AlarmRow>;

/// Reads the text of an alarm list answer: records at ";" (the start line, the total, then one
/// alarm each), fields at "|" (station, delta-coded stamp, alarm id, description, state,
/// reference, priority code with "~1" for a suspended alarm, recipients, then the group path,
/// whose levels are fields of their own). A record of fewer than 8 fields, or one whose stamp
/// names no date and time, is skipped. One pass over the bytes, without a list per record.
class AlarmListParser
{
public:
    /// `stationNames`: station number to name; `priorities`: priority code to description.
    AlarmListParser(QHash<int, QString> stationNames, QHash<QString, QString> priorities);

    AlarmListAnswer parse(const QByteArray &latin1) const;

private:
    QString priorityText(const char *code, int length) const;

    QHash<int, QString> m_stationNames;
    QHash<QString, QString> m_priorities;
};

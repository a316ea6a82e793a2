// Copyright (c) Vistrel developers
#pragma once
#include "events/eventrow.h"
#include "lists/pagedlistanswer.h"

#include <QByteArray>
#include <QHash>
#include <QVector>

/// An event list answer (283) as read.
using EventListAnswer = PagedListAnswer<EventRow>;

/// Reads the text of an event list answer: records at ";" (the start line, the total, then one
/// event each), fields at "|" (record id, station number, item, subitem, description,
/// delta-coded stamp, type, value, user, comment, then the group path, whose levels are fields
/// of their own). The first ten fields are trimmed, the group path is kept as sent. A record
/// of fewer than 10 fields, or one whose stamp names no date and time, is skipped; header
/// items that are no numbers count as 0. One pass over the bytes.
class EventListParser
{
public:
    /// `stationNames`: station number to name.
    explicit EventListParser(QHash<int, QString> stationNames);

    EventListAnswer parse(const QByteArray &latin1) const;
    /// Reads the text of answer 108, which is records only: every event of a period.
    QVector<EventRow> parseEvents(const QByteArray &latin1) const;

private:
    void readRecords(RecordCutter &records, QVector<EventRow> *rows) const;

    QHash<int, QString> m_stationNames;
};

// Copyright (c) Vistrel developers
#pragma once
#include "demoeventlog.h"

#include <QByteArray>
#include <QString>

class DemoNetwork;

/// The older windows' view of the demo event log: all events of a period at once (108), and
/// the logbook (the log's "Logbook" events) with its entries written, changed and deleted
/// (249 to 254) and its categories (274).
class DemoLogbook
{
public:
    /// Both outlive the logbook.
    DemoLogbook(DemoEventLog &log, const DemoNetwork &network);

    /// Answer 108: the events from `start` to `end` (yyyyMMddHHmmss), ten fields each, the
    /// stamps delta-coded.
    QByteArray events(const QString &start, const QString &end) const;
    /// Answer 250: stamp|category|station|user|text of the logbook entries of the period.
    QByteArray entries(const QString &start, const QString &end) const;
    /// Request 251: adds (action 1) or changes (2) an entry. Returns the status, 1 when kept.
    qint16 saveEntry(const QString &reference, quint16 action, const QString &entryText);
    /// Request 253: removes an entry; the status, 1 when removed and 0 when it is unknown.
    qint16 deleteEntry(const QString &reference);
    /// Answer 275: the categories joined by "|".
    QByteArray categories() const;

private:
    int entryIndex(const QString &reference) const;
    int stationNumber(const QString &name) const;

    DemoEventLog &m_log;
    const DemoNetwork &m_network;
};

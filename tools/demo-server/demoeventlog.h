// Copyright (c) Vistrel developers
#pragma once
#include "demoalarmregister.h"
#include "demonetwork.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

/// The demo server's event log: the alarms of the register as they are raised, drop, are
/// acknowledged or suspended, the setpoints the displays send (with the user), the operators'
/// own user events and their comments, and a few days of history made at start. It answers
/// the event list (282, with period, filters, sort and pages) and keeps the event categories.
class DemoEventLog
{
public:
    /// The history ends at `now`. The network outlives the log.
    DemoEventLog(const DemoNetwork &network, const QDateTime &now);

    /// Logs what changed in the register since the last call.
    void followAlarms(const QVector<DemoAlarmRegister::Entry> &alarms, const QDateTime &now);
    /// Logs the setpoints of message 107 that are no alarm acknowledgements.
    void addSetpoints(const QStringList &items, const QString &user, const QDateTime &now);
    /// Adds a user event (272): `text` as the display writes it. Returns the new record id,
    /// "0" for a text or stamp it cannot read.
    QString addUserEvent(const QString &user, const QString &stamp, const QString &text);
    /// Sets an event's comment (211); false when the log does not hold it.
    bool setComment(const QString &recordId, const QString &comment);

    /// Answer 283: the start line, the number of matching events and the page.
    QByteArray page(const QStringList &filter) const;
    /// Answer 350: the categories joined by "|".
    QByteArray categories() const;
    /// Request 351: the complete list, "ClearAll" for none.
    void saveCategories(const QString &text);
    int count() const { return m_events.size(); }

    struct Event
    {
        int id = 0;
        int station = 0;
        QString item;
        QString subitem;
        QString description;
        QString stamp; ///< yyyyMMddHHmmss
        QString type;
        QString value;
        QString user;
        QString comment;
    };
    /// Every event, oldest first, for the answers that read or change the log as a whole.
    const QVector<Event> &events() const { return m_events; }
    QVector<Event> &events() { return m_events; }
    /// Adds an event under a new record id.
    void addEvent(Event event) { add(std::move(event)); }
    /// The station's name, or its number as text when the network has no such station.
    QString stationName(int number) const;

private:
    void add(Event event);
    void makeHistory(const QDateTime &now);
    const DemoNetwork::Station *station(int number) const;
    QString fieldText(const Event &event, const QString &key) const;
    bool matches(const Event &event, const QStringList &filter) const;

    const DemoNetwork &m_network;
    QVector<Event> m_events;
    QMap<int, DemoAlarmRegister::Entry> m_alarms; ///< reference -> as last seen
    QStringList m_categories;
    int m_nextId = 1;
};

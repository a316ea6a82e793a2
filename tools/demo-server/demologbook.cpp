// Copyright (c) Vistrel developers
#include "demologbook.h"
#include "demoshared.h"

#include "demonetwork.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>

namespace {

// Marks an event as a logbook entry. The log holds other events too, and entryIndex checks this
// type so that they can't be changed or deleted as entries.
const QString logbookType = QStringLiteral("Logbook");
// The text to save holds stamp|user|category|station|text, an order that differs from the one
// entries sends.
constexpr int entryFields = 5;
constexpr qint16 kept = 1;
constexpr qint16 refused = 0;
constexpr quint16 newEntry = 1;

// Compares text, which matches time order because the stamps are digits of fixed width with the
// year first. Both ends belong to the period.
bool inPeriod(const QString &stamp, const QString &start, const QString &end)
{
    return stamp >= start && stamp <= end;
}

/// The part of the stamp that differs from the one before, as the lists' delta coding sends it.
QString deltaStamp(const QString &stamp, const QString &previous)
{
    // The first record has no predecessor, so its stamp goes whole.
    if (previous.size() != stamp.size())
        return stamp;
    int same = 0;
    while (same < stamp.size() && stamp.at(same) == previous.at(same))
        ++same;
    // The cut can fall inside a two-digit part: 20240101120000 after 20240101115959 sends 20000. A
    // stamp equal to the one before sends an empty field.
    return stamp.mid(same);
}

} // namespace

DemoLogbook::DemoLogbook(DemoEventLog &log, const DemoNetwork &network)
    : m_log(log)
    , m_network(network)
{}

QByteArray DemoLogbook::events(const QString &start, const QString &end) const
{
    // Oldest first, as a period is sent: the log keeps events in the order they were written.
    QVector<const DemoEventLog::Event *> period;
    for (const DemoEventLog::Event &event : m_log.events()) {
        if (inPeriod(event.stamp, start, end))
            period.append(&event);
    }
    // Stable, so events with the same stamp keep the order of the log.
    std::stable_sort(period.begin(), period.end(),
                     [](const DemoEventLog::Event *a, const DemoEventLog::Event *b) {
                         return a->stamp < b->stamp;
                     });
    QStringList records;
    QString previous;
    for (const DemoEventLog::Event *at : qAsConst(period)) {
        const DemoEventLog::Event &event = *at;
        records.append(QStringList{QString::number(event.id), QString::number(event.station),
                                   event.item, event.subitem, event.description,
                                   deltaStamp(event.stamp, previous), event.type, event.value,
                                   event.user, event.comment}
                           .join(QLatin1Char('|')));
        // The full stamp is kept, not the shortened one, because the next record is compared digit
        // by digit with it.
        previous = event.stamp;
    }
    return records.join(QLatin1Char(';')).toLatin1();
}

QByteArray DemoLogbook::entries(const QString &start, const QString &end) const
{
    QStringList records;
    for (const DemoEventLog::Event &event : m_log.events()) {
        if (event.type != logbookType || !inPeriod(event.stamp, start, end))
            continue;
        const QString station = event.station > 0 ? m_log.stationName(event.station) : QString();
        records.append(
            QStringList{event.stamp, event.subitem, station, event.user, event.description}.join(
                QLatin1Char('|')));
    }
    return records.join(QLatin1Char(';')).toLatin1();
}

// A reference is the stamp, an underscore and the user, as in 20240101120000_jan. The first match
// counts; -1 means none.
int DemoLogbook::entryIndex(const QString &reference) const
{
    const QVector<DemoEventLog::Event> &events = m_log.events();
    for (int at = 0; at < events.size(); ++at) {
        const DemoEventLog::Event &event = events.at(at);
        if (event.type == logbookType && event.stamp + QLatin1Char('_') + event.user == reference)
            return at;
    }
    return -1;
}

int DemoLogbook::stationNumber(const QString &name) const
{
    for (const DemoNetwork::Station &station : m_network.stations()) {
        if (station.name == name)
            return station.number;
    }
    // 0 stands for no station; entries then leaves the station field blank.
    return 0;
}

qint16 DemoLogbook::saveEntry(const QString &reference, quint16 action, const QString &entryText)
{
    const QStringList fields = entryText.split(QLatin1Char('|'));
    const QDateTime stamp =
        QDateTime::fromString(fields.value(0), QStringLiteral("yyyyMMddHHmmss"));
    // The count is checked before fields.at is used below; value(0) above copes with a short list
    // by itself.
    if (fields.size() < entryFields || !stamp.isValid())
        return demoshared::unreadable;
    const int at = entryIndex(reference);
    if (action == newEntry) {
        if (at >= 0)
            return refused;
        DemoEventLog::Event event;
        event.stamp = fields.at(0);
        event.user = fields.at(1);
        event.subitem = fields.at(2);
        event.station = stationNumber(fields.at(3));
        event.description = fields.at(4);
        event.item = logbookType;
        event.type = logbookType;
        // The log is kept in time order: an entry goes where its stamp belongs.
        QVector<DemoEventLog::Event> &events = m_log.events();
        // addEvent puts the event at the end of the list; it is taken back from there and inserted
        // by its stamp. An entry goes behind those with an equal stamp: 1000 added to 0900, 1000,
        // 1100 lands at index 2.
        m_log.addEvent(event);
        DemoEventLog::Event added = events.takeLast();
        int place = events.size();
        while (place > 0 && events.at(place - 1).stamp > added.stamp)
            --place;
        events.insert(place, added);
        return kept;
    }
    // Any action other than newEntry is handled as a change and needs an existing entry.
    if (at < 0)
        return refused;
    DemoEventLog::Event &event = m_log.events()[at];
    // Stamp and user stay as they are: the reference is built from them, and the entry's place in
    // the time order depends on the stamp.
    event.subitem = fields.at(2);
    event.station = stationNumber(fields.at(3));
    event.description = fields.at(4);
    return kept;
}

qint16 DemoLogbook::deleteEntry(const QString &reference)
{
    const int at = entryIndex(reference);
    if (at < 0)
        return refused;
    m_log.events().remove(at);
    return kept;
}

QByteArray DemoLogbook::categories() const
{
    // The fixed names come first, then further ones in log order, each once. A category that was
    // typed in lasts only as long as an entry uses it.
    QStringList names{QStringLiteral("Inspectie"), QStringLiteral("Onderhoud"),
                      QStringLiteral("Storing")};
    for (const DemoEventLog::Event &event : m_log.events()) {
        if (event.type == logbookType && !event.subitem.isEmpty() && !names.contains(event.subitem))
            names.append(event.subitem);
    }
    return names.join(QLatin1Char('|')).toLatin1();
}

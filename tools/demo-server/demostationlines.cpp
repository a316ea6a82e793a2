// Copyright (c) Vistrel developers
#include "demostationlines.h"
#include "demoshared.h"

#include "demonetwork.h"

namespace {
// Turns field setpoints into changes of a station's COM values in the network. applySetpoints and
// reset both work through request, for the line, and collect, for the history; step later finishes
// the collections that collect started. m_fetchStepsLeft has an entry only while a collection
// runs.
constexpr int requestField = 12;
constexpr int historyField = 22;

QString lineTag(int station, const char *key)
{
    return QStringLiteral("COM.%1.%2")
        .arg(station, 3, 10, QLatin1Char('0'))
        .arg(QLatin1String(key));
}
} // namespace

DemoStationLines::DemoStationLines(DemoNetwork &network)
    : m_network(network)
{}

QStringList DemoStationLines::applySetpoints(const QStringList &items)
{
    QStringList changes;
    for (const QString &item : items) {
        if (!item.startsWith(QLatin1Char('L')))
            continue;
        bool isNumber = false;
        // With the factor of 10000 that the header gives, "L20022|1" is station 2, field code 22,
        // and starts a collection.
        const int field = item.section(QLatin1Char('|'), 0, 0).mid(1).toInt(&isNumber);
        const int station = field / demoshared::fieldFactor;
        if (!isNumber || !m_network.holds(lineTag(station, "STAT")))
            continue;
        const bool on = item.section(QLatin1Char('|'), 1) == QLatin1String("1");
        if (field % demoshared::fieldFactor == requestField)
            changes += request(station, on);
        else if (field % demoshared::fieldFactor == historyField)
            changes += collect(station, on);
    }
    return changes;
}

QStringList DemoStationLines::reset(int station)
{
    if (!m_network.holds(lineTag(station, "STAT")))
        return {};
    return request(station, false) + collect(station, false);
}

QStringList DemoStationLines::step()
{
    QStringList changes;
    for (auto it = m_fetchStepsLeft.begin(); it != m_fetchStepsLeft.end();) {
        // A count of 3 goes to 2, then 1, and at the third step reaches 0, which reports the
        // history as collected.
        if (--it.value() > 0) {
            ++it;
            continue;
        }
        changes += m_network.setValue(lineTag(it.key(), "HIST"), QString::number(collected));
        it = m_fetchStepsLeft.erase(it);
    }
    return changes;
}

QStringList DemoStationLines::request(int station, bool connect)
{
    // The request stays set while the line is up, which keeps a second connect away.
    const QString flag = connect ? QStringLiteral("1") : QStringLiteral("0");
    return m_network.setValue(lineTag(station, "AVB"), flag) +
           m_network.setValue(lineTag(station, "STAT"), QString::number(connect ? lineUp : 0));
}

QStringList DemoStationLines::collect(int station, bool start)
{
    // Starting again during a collection overwrites the count, so the three steps begin anew.
    // Stopping must remove the entry, or step would still report the dropped collection as
    // collected.
    if (start)
        m_fetchStepsLeft.insert(station, fetchSteps);
    else
        m_fetchStepsLeft.remove(station);
    return m_network.setValue(lineTag(station, "HIST"), QString::number(start ? fetching : 0));
}

// Copyright (c) Vistrel developers
#include "demographs.h"

#include "demotrends.h"
#include "trend/fixedvaluetrend.h"
#include "trend/trend.h"

namespace {

// Builds the graph texts the demo server starts with and keeps them by name. The constructor walks
// the network's stations and stores two texts for each: a station graph from stationGraph and a
// shared trend from defaultTrend. Both start from the two records of levelAndFlow and join their
// parts with "|", the heading first. After that store replaces or adds texts in the same map, and
// sharedNames picks the shared ones out of it by the first character of their key.
const QColor levelColour(0, 0, 255);
const QColor flowColour(0, 160, 0);
const QColor pumpColours[] = {QColor(255, 0, 0), QColor(255, 0, 255)};
const QColor alarmColour(255, 128, 0);
constexpr float levelTop = 3.0F;
constexpr float flowTop = 1000.0F;
constexpr float graphAlarmLevel = 1.8F;
constexpr int alarmLineNumber = 9;

QString stationKey(int station)
{
    return QString::number(station);
}

// The level on the first axis and the flow on the second.
QStringList levelAndFlow(int station)
{
    Trend level(DemoTrends::trendRef(station, "NIVEAU"), stationKey(station), 1, QString(), 0.0F,
                levelTop, levelColour, false, false, QString());
    level.showRight = true;
    Trend flow(DemoTrends::trendRef(station, "DEBIET"), stationKey(station), 2, QString(), 0.0F,
               flowTop, flowColour, true, false, QString());
    flow.showRight = true;
    return {level.toConfigString(), flow.toConfigString()};
}

// A station graph: one day, level, flow, both pumps as digital curves and the alarm level.
QByteArray stationGraph(int station)
{
    // The heading must stay the first part; the curve records follow it in the order level, flow,
    // pumps, alarm line.
    QStringList parts{QStringLiteral("1;000000;000000")};
    parts += levelAndFlow(station);
    for (int pump = 0; pump < 2; ++pump) {
        // The pumps take the numbers 3 and 4, after the 1 and 2 that levelAndFlow uses. Their
        // scale runs from 0 to 1 because the curves are digital.
        const Trend curve(DemoTrends::trendRef(station, pump == 0 ? "P1" : "P2"),
                          stationKey(station), 3 + pump, QString(), 0.0F, 1.0F, pumpColours[pump],
                          true, true, QString());
        parts.append(curve.toConfigString());
    }
    FixedValueTrend alarm(graphAlarmLevel, alarmLineNumber, 0.0F, levelTop, alarmColour, false,
                          DemoTrends::trendRef(station, "ALARMNIVEAU"));
    alarm.setDescription(QStringLiteral("Alarmniveau"));
    // Refers to the level curve, which levelAndFlow gives number 1. The alarm line also shares
    // that curve's scale of 0 to levelTop, so 1.8 is drawn at the same height as a level of 1.8.
    alarm.followLine = 1;
    parts.append(alarm.toConfigString());
    return parts.join(QLatin1Char('|')).toLatin1();
}

// A shared trend: two days of level and flow from midnight, with events.
QByteArray defaultTrend(int station, const QString &name)
{
    QStringList parts{QStringLiteral("2;000000;000000;%1;0;1;1;1;0").arg(name)};
    QStringList records = levelAndFlow(station);
    // levelAndFlow returns finished text, so the level record is read back, moved from the right
    // side to the left and written again. This relies on the level being record 0; the flow record
    // stays as it is.
    Trend level;
    level.fromConfigString(records.at(0));
    level.showRight = false;
    level.showLeft = true;
    records[0] = level.toConfigString();
    parts += records;
    return parts.join(QLatin1Char('|')).toLatin1();
}

} // namespace

DemoGraphs::DemoGraphs(const DemoNetwork &network)
{
    for (const DemoNetwork::Station &station : network.stations()) {
        // The number is padded to at least three digits: station 7 is kept under "GRAPHMODULE
        // 007", station 1234 under "GRAPHMODULE 1234". A lookup must use the same padding.
        m_graphs.insert(
            QStringLiteral("GRAPHMODULE %1").arg(station.number, 3, 10, QLatin1Char('0')),
            stationGraph(station.number));
        m_graphs.insert(defaultTrendName(station.number),
                        defaultTrend(station.number, station.name));
    }
}

QString DemoGraphs::defaultTrendName(int station)
{
    // The leading "*" is what makes sharedNames list the trend; station 7 gives "*007_Default
    // trend".
    return QStringLiteral("*%1_Default trend").arg(station, 3, 10, QLatin1Char('0'));
}

bool DemoGraphs::store(const QString &name, const QByteArray &text)
{
    if (name.isEmpty())
        return false;
    // An existing graph of that name is replaced, the ones made at start included. The text is
    // stored as received, without being parsed.
    m_graphs.insert(name, text);
    return true;
}

QStringList DemoGraphs::sharedNames() const
{
    // The map iterates in key order, so the names come out sorted: "*001_Default trend" stands
    // before "*002_Default trend".
    QStringList names;
    for (auto it = m_graphs.cbegin(); it != m_graphs.cend(); ++it) {
        // The tree answer separates its names by ";".
        if (it.key().startsWith(QLatin1Char('*')) && !it.key().contains(QLatin1Char(';')))
            names.append(it.key());
    }
    return names;
}

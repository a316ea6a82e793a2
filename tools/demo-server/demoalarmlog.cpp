// Copyright (c) Vistrel developers
#include "demoalarmlog.h"
#include "demoshared.h"

#include <algorithm>

namespace {

/// Enough for weeks of a running demo; the oldest entries go first.
constexpr int mostEntries = 5000;
// With an alarm every third day this gives 15 alarms per station, of four entries each.
constexpr int alarmHistoryDays = 45;
/// A station has an alarm in its history on every this many days.
constexpr int daysBetweenAlarms = 3;
// This delay and the two below all count from the moment the alarm was raised, not from the step
// before.
constexpr int sendSeconds = 5;
constexpr int acknowledgeMinutes = 12;
constexpr int dropMinutes = 40;
constexpr int firstHour = 6;
// Alarms start from 06:00 up to 19:59:59, so even the drop 40 minutes later falls on the same day.
constexpr int hoursOfDay = 14;

/// The alarms of the made-up history, as the register names them.
const struct
{
    const char *alarmId;
    const char *description;
} pastAlarms[] = {
    {"NIV-HOOG", "Niveau hoog"},
    {"P1-STOR", "Storing pomp 1"},
    {"DEUR", "Deur pompkelder open"},
    {"COMM", "Communicatiestoring"},
    {"NIV-LAAG", "Niveau laag"},
};

} // namespace

// Day and station number alone choose each alarm and its time, so the same network and date give
// the same history. Days count back from yesterday.
DemoAlarmLog::DemoAlarmLog(const DemoNetwork &network, const QDateTime &now)
{
    constexpr int kinds = int(sizeof pastAlarms / sizeof pastAlarms[0]);
    for (const DemoNetwork::Station &station : network.stations()) {
        for (int day = 1; day <= alarmHistoryDays; ++day) {
            if ((day + station.number) % daysBetweenAlarms != 0)
                continue;
            // Station 1 on day 2: 2 / 3 + 1 = 1 picks P1-STOR, raised at 08:25:26.
            const auto &past = pastAlarms[(day / daysBetweenAlarms + station.number) % kinds];
            const QTime time(firstHour + (day * station.number) % hoursOfDay,
                             (day * 7 + station.number * 11) % demoshared::secondsPerMinute,
                             (day * 13) % demoshared::secondsPerMinute);
            const QDateTime raised(now.date().addDays(-day), time);
            Entry entry{raised.toString(demoshared::stampFormat), station.number,
                        QLatin1String(past.alarmId), QLatin1String(past.description),
                        Action::Raised, dutyGroup(station)};
            m_entries.append(entry);
            const std::pair<Action, qint64> after[] = {
                {Action::SentTo, sendSeconds},
                {Action::Acknowledged, acknowledgeMinutes * demoshared::secondsPerMinute},
                {Action::Dropped, dropMinutes * demoshared::secondsPerMinute}};
            for (const auto &[action, seconds] : after) {
                entry.action = action;
                entry.stamp = raised.addSecs(seconds).toString(demoshared::stampFormat);
                m_entries.append(entry);
            }
        }
    }
    // Stamps are digits of equal length from year to second, so text order is time order. record()
    // relies on this order.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry &one, const Entry &other) { return one.stamp < other.stamp; });
}

void DemoAlarmLog::record(const Entry &entry)
{
    // The place after any equal stamps keeps events of the same second in the order they were
    // recorded.
    const auto at = std::upper_bound(
        m_entries.begin(), m_entries.end(), entry.stamp,
        [](const QString &stamp, const Entry &other) { return stamp < other.stamp; });
    m_entries.insert(at, entry);
    // The oldest entries stand in front. In a full log, an entry older than all the others is
    // dropped again at once.
    if (m_entries.size() > mostEntries)
        m_entries.remove(0, m_entries.size() - mostEntries);
}

QString DemoAlarmLog::dutyGroup(const DemoNetwork::Station &station)
{
    // Takes the part of the group before the first bar: "Noord|West" gives "Dienst Noord".
    return QLatin1String("Dienst ") + station.group.section(QLatin1Char('|'), 0, 0);
}


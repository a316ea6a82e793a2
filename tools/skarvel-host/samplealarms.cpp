// Copyright (c) Vistrel developers
#include "samplealarms.h"

namespace {

// Out of every 100 days, how often each station raises each metatag: the sewage station has a
// weak line, the northern polder a high water level now and then.
constexpr int stationCount = 4;
// Rows stand for station numbers 1 to 4, columns for the indexes of `metatags()`, so both must
// keep the same order. The 24 in the last row gives station 4 a COMM_STORING on roughly 24 days in
// 100.
constexpr int percentPerStation[stationCount][8] = {
    {22, 6, 4, 3, 5, 3, 2, 1},
    {10, 8, 7, 2, 6, 2, 3, 2},
    {8, 12, 3, 6, 4, 4, 2, 1},
    {14, 2, 9, 9, 24, 16, 5, 3},
};
constexpr int maxAlarmsPerDay = 3;
constexpr quint64 percent = 100;

quint64 mix(quint64 value)
{
    // splitmix64's finaliser: neighbouring inputs give unrelated outputs.
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

} // namespace

const QVector<SampleAlarms::Metatag> &SampleAlarms::metatags()
{
    // An entry's position is also its column in `percentPerStation` and part of the seed in
    // `count`, so moving one changes the sample counts.
    static const QVector<Metatag> all = {
        {QStringLiteral("NIVEAU_HOOG"), QStringLiteral("Niveau"), QStringLiteral("A")},
        {QStringLiteral("NIVEAU_LAAG"), QStringLiteral("Niveau"), QStringLiteral("B")},
        {QStringLiteral("P1_THERMISCH"), QStringLiteral("Thermisch"), QStringLiteral("B")},
        {QStringLiteral("P2_THERMISCH"), QStringLiteral("Thermisch"), QStringLiteral("B")},
        {QStringLiteral("COMM_STORING"), QStringLiteral("Communicatie"), QStringLiteral("C")},
        {QStringLiteral("LIJN_STORING"), QStringLiteral("Communicatie"), QStringLiteral("D")},
        {QStringLiteral("SPANNING_WEG"), QStringLiteral("Storing"), QStringLiteral("A")},
        {QStringLiteral("DEUR_OPEN"), QStringLiteral("Inbraak"), QStringLiteral("H")},
    };
    return all;
}

QString SampleAlarms::typeCode(const QString &alarmType)
{
    if (alarmType == QLatin1String("Thermisch"))
        return QStringLiteral("THERM");
    if (alarmType == QLatin1String("Niveau"))
        return QStringLiteral("LEVEL");
    if (alarmType == QLatin1String("Communicatie"))
        return QStringLiteral("COMM");
    // "Storing" and "Inbraak" both end up here and so share one code.
    return QStringLiteral("A");
}

int SampleAlarms::count(int station, const QDate &day, int metatag)
{
    if (station < 1 || station > stationCount || metatag < 0 || metatag >= metatags().size())
        return 0;
    // Day and metatag sit in separate bit ranges, which keeps the inputs of different combinations
    // distinct before mixing.
    const quint64 seed =
        mix(quint64(station) << 48 ^ quint64(day.toJulianDay()) << 8 ^ quint64(metatag));
    // The last two digits decide whether there is an alarm, the digits above them how many. For a
    // limit of 24, seed 1234 gives 34 and no alarm; seed 1223 gives 23 and passes, then 12 % 3 + 1
    // makes one alarm.
    if (seed % percent >= quint64(percentPerStation[station - 1][metatag]))
        return 0;
    return 1 + int((seed / percent) % maxAlarmsPerDay);
}

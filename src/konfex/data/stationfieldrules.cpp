// Copyright (c) Vistrel developers
#include "data/stationfieldrules.h"

#include <limits>

namespace stationfieldrules {

namespace {

using fieldcheck::Rule;

constexpr qint64 minutesPerDay = 1440;
// Minutes: ten days is more than any collection schedule uses.
constexpr qint64 highestMinutes = 10 * minutesPerDay;
constexpr qint64 highestBaudrate = 10000000;
constexpr qint64 highestDatabits = 9;
constexpr double highestStopbits = 2;
constexpr double highestLatitude = 90;
constexpr double highestLongitude = 180;

// The plant number of a packed cell as the readers take it: between a leading "[" and its "]",
// else up to the first ":" (a port, dropped) or "/" (the suffix).
QString plantPart(const QString &cell)
{
    const QString text = cell.trimmed();
    if (text.startsWith(QLatin1Char('['))) {
        const int closing = text.indexOf(QLatin1Char(']'));
        return closing > 0 ? text.mid(1, closing - 1) : text.mid(1);
    }
    int end = text.size();
    for (const QChar suffix : {QLatin1Char(':'), QLatin1Char('/')}) {
        const int at = text.indexOf(suffix, 1);
        if (at > 0)
            end = qMin(end, at);
    }
    return text.left(end);
}

Rule degrees(const QString &field, double highest)
{
    return Rule::decimal(field, -highest, highest, false);
}

} // namespace

Rule name(const QString &field)
{
    return Rule::text(field, -1, true, fieldcheck::separators() + QStringLiteral("/\\"));
}

Rule scadaId(const QString &field)
{
    // Text to the program (change texts, the export file name, the station line), so "030"
    // is not "30"; what it holds is a number as the station's caption reads it.
    Rule rule = Rule::text(field, -1);
    rule.trimmed = true;
    rule.further = [](const QString &text) {
        return fieldcheck::integerProblem(text, 0, std::numeric_limits<int>::max());
    };
    return rule;
}

Rule plantNumber(const QString &field)
{
    return Rule::text(field, -1);
}

Rule rtuIdCell(const QString &field)
{
    Rule rule = Rule::text(field, -1, false, QString());
    rule.further = [](const QString &cell) {
        return fieldcheck::textProblem(plantPart(cell), plantNumber({}).forbidden);
    };
    return rule;
}

Rule password(const QString &field)
{
    return Rule::text(field, -1, false, QString());
}

Rule initString(const QString &field)
{
    return Rule::text(field, -1, false, QString());
}

Rule collectTime(const QString &field)
{
    return Rule::time(field);
}

Rule group(const QString &field)
{
    return Rule::text(field, longestGroupPath, false, QStringLiteral(";"));
}

Rule interval(const QString &field)
{
    return Rule::whole(field, 0, highestMinutes, false);
}

Rule offset(const QString &field)
{
    return Rule::whole(field, -minutesPerDay, minutesPerDay, false);
}

Rule maxConnectionTime(const QString &field)
{
    return Rule::whole(field, 0, highestMinutes, false);
}

Rule baudrate(const QString &field)
{
    return Rule::whole(field, 0, highestBaudrate, false);
}

Rule databits(const QString &field)
{
    return Rule::whole(field, 0, highestDatabits, false);
}

Rule stopbits(const QString &field)
{
    return Rule::decimal(field, 0, highestStopbits, false);
}

Rule latitude(const QString &field)
{
    return degrees(field, highestLatitude);
}

Rule longitude(const QString &field)
{
    return degrees(field, highestLongitude);
}

} // namespace stationfieldrules

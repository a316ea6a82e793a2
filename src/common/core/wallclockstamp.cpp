// Copyright (c) Vistrel developers
#include "core/wallclockstamp.h"

namespace wallclock {

QDateTime read(const QString &text, const QString &format)
{
    if (text.isEmpty() || format.isEmpty())
        return {};
    // A "Z" read as the zone makes the parser take the digits in UTC, where every wall-clock
    // time exists; without one it takes them as local time, where the skipped hour does not.
    return QDateTime::fromString(text + QLatin1Char('Z'), format + QLatin1Char('t'));
}

QString write(const QDate &date, const QTime &time, const QString &format, const QLocale &locale)
{
    const QDateTime moment(date, time, Qt::UTC);
    return moment.isValid() ? locale.toString(moment, format) : QString();
}

QDateTime localMoment(const QDate &date, const QTime &time)
{
    const QDateTime moment(date, time);
    if (moment.isValid() || !date.isValid() || !time.isValid())
        return moment;
    constexpr int skippedHourSeconds = 3600;
    return QDateTime(date, time.addSecs(-skippedHourSeconds)).addSecs(skippedHourSeconds);
}

} // namespace wallclock

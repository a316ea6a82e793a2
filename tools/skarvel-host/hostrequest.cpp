// Copyright (c) Vistrel developers
#include "hostrequest.h"

#include <QDateTime>

namespace {

// Turns the dashboard's request text into a HostRequest, item by item and in whatever order the
// items come. The values are gathered in a local copy that reaches the caller only when the whole
// text was accepted, so a failed parse leaves the caller's request as it was.
const QString stampFormat = QStringLiteral("yyyyMMddHHmmss");

// The time of day is dropped. A text that does not fit the stamp format gives an invalid date and
// so false.
bool readDate(const QString &text, QDate *date)
{
    *date = QDateTime::fromString(text, stampFormat).date();
    return date->isValid();
}

} // namespace

bool HostRequest::parse(const QString &text, HostRequest *request, QString *errorMessage)
{
    HostRequest read;
    // It returns false so that a caller can report and leave in one statement; a null errorMessage
    // is allowed.
    const auto fail = [errorMessage](const QString &reason) {
        if (errorMessage)
            *errorMessage = reason;
        return false;
    };
    for (const QString &item : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        // Only the first underscore separates, so "sql_a_b" has the name "sql" and the value
        // "a_b".
        const int separator = item.indexOf(QLatin1Char('_'));
        if (separator < 0)
            continue;
        const QStringRef name = item.leftRef(separator);
        const QString value = item.mid(separator + 1);
        if (name == QLatin1String("start")) {
            if (!readDate(value, &read.start))
                return fail(QStringLiteral("the start of the period is no time stamp"));
        } else if (name == QLatin1String("end")) {
            if (!readDate(value, &read.end))
                return fail(QStringLiteral("the end of the period is no time stamp"));
        } else if (name == QLatin1String("st")) {
            for (const QString &station : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool ok = false;
                // "1,x2,3" gives stations 1 and 3.
                const int number = station.toInt(&ok, 10);
                if (ok)
                    read.stations.append(number);
            }
        } else if (name == QLatin1String("al")) {
            read.alarmClasses = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
        } else if (name == QLatin1String("customparameter1")) {
            read.customParameter1 = value;
        } else if (name == QLatin1String("customparameter2")) {
            read.customParameter2 = value;
        } else if (name == QLatin1String("sql")) {
            read.method = value;
        }
    }
    // Can only be checked after the last item. A missing period is not refused: its dates then
    // stay null.
    if (read.method.isEmpty())
        return fail(QStringLiteral("the request names no report method"));
    *request = read;
    return true;
}

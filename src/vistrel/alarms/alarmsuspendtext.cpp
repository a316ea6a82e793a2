// Copyright (c) Vistrel developers
#include "alarms/alarmsuspendtext.h"

#include "core/clock.h"

#include <QDateTimeEdit>
#include <QStringList>

namespace {

// Translates between the wire texts of the suspension messages and the values the list and its
// editor use. Hours enter shownHour() and editorValue() through one strict parser, so a malformed
// text gives an empty or invalid result, not a half-read date. Lists and confirmations are split
// into records at ';' and fields at '|'; neither has an escape. Nothing is kept between calls.
constexpr int hourLength = 10;
constexpr int decimal = 10;
constexpr int lastHour = 23;
const QChar recordSeparator = QLatin1Char(';');
const QChar fieldSeparator = QLatin1Char('|');

// The outputs are written before the last check and count only when this returns true.
// "2024023010" has ten digits but names 30 February, which QDate rejects; "2024022824" fails on
// hour 24.
bool readHour(const QString &hour, QDate *date, int *hourOfDay)
{
    if (hour.size() != hourLength)
        return false;
    for (const QChar c : hour) {
        // isDigit() also accepts the digits of other scripts; the upper bound leaves '0' to '9'.
        if (!c.isDigit() || c.unicode() > '9')
            return false;
    }
    constexpr int yearDigits = 4;
    constexpr int monthAt = 4;
    constexpr int dayAt = 6;
    constexpr int hourAt = 8;
    *date = QDate(hour.leftRef(yearDigits).toInt(), hour.midRef(monthAt, 2).toInt(),
                  hour.midRef(dayAt, 2).toInt());
    *hourOfDay = hour.midRef(hourAt, 2).toInt();
    return date->isValid() && *hourOfDay <= lastHour;
}

} // namespace

namespace suspendtext {

QString shownHour(const QString &hour)
{
    QDate date;
    int hourOfDay = 0;
    if (!readHour(hour, &date, &hourOfDay))
        return {};
    return date.toString(QStringLiteral("dd-MM-yyyy")) + QLatin1String(" - ") +
           QStringLiteral("%1").arg(hourOfDay, 2, decimal, QLatin1Char('0'));
}

QDateTime editorValue(const QString &hour)
{
    QDate date;
    int hourOfDay = 0;
    if (!readHour(hour, &date, &hourOfDay))
        return {};
    return QDateTime(date, QTime(hourOfDay, 0), Qt::UTC);
}

QString hourOf(const QDateTime &editorValue)
{
    return editorValue.date().toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral("%1").arg(editorValue.time().hour(), 2, decimal, QLatin1Char('0'));
}

QDateTime editorNow()
{
    const QDateTime now = Clock::instance().now();
    // Relabelled as UTC, not converted: 14:20 stays 14:20.
    return QDateTime(now.date(), now.time(), Qt::UTC);
}

void prepareEditor(QDateTimeEdit *edit)
{
    // In local time the editor would move 02:00 on the spring change day to 03:00.
    edit->setTimeSpec(Qt::UTC);
    edit->setDisplayFormat(QStringLiteral("dd-MM-yyyy  -  HH"));
}

QVector<SuspendedAlarm> readList(const QString &text,
                                 const std::function<QString(const QString &)> &nameOf)
{
    QVector<SuspendedAlarm> alarms;
    if (text.isEmpty())
        return alarms;
    QString stationKey;
    QString stationName;
    const QStringList records = text.split(recordSeparator);
    for (const QString &record : records) {
        const QStringList fields = record.split(fieldSeparator);
        // A record without '|' is the station of the alarms after it.
        // "S1;A1|Pump|2024030112;A2|Valve" gives two alarms of S1, the second with an empty hour.
        if (fields.size() == 1) {
            stationKey = fields.first();
            const QString name = nameOf(stationKey);
            stationName = name.isEmpty() ? stationKey : name;
            continue;
        }
        if (fields.first().isEmpty())
            continue;
        constexpr int hourField = 2;
        // value() gives an empty hour when the third field is absent, where at() would be out of
        // range.
        alarms.append({fields.at(0), stationKey, stationName, fields.at(1),
                       fields.value(hourField)});
    }
    return alarms;
}

QVector<SuspendConfirmation> readConfirmations(const QString &text)
{
    QVector<SuspendConfirmation> confirmations;
    constexpr int fieldsOfARecord = 3;
    const QStringList records = text.split(recordSeparator);
    for (const QString &record : records) {
        const QStringList fields = record.split(fieldSeparator);
        if (fields.size() < fieldsOfARecord)
            continue;
        // A status that is no number reads as 0, like an unknown reference.
        confirmations.append({fields.at(0), fields.at(1), fields.at(2).toInt(nullptr, decimal)});
    }
    return confirmations;
}

QString record(const QString &reference, const QString &hour, const QString &stationKey)
{
    QString text = reference + fieldSeparator + hour;
    if (!stationKey.isEmpty())
        text += fieldSeparator + stationKey;
    return text;
}

} // namespace suspendtext

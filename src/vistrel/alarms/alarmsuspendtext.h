// Copyright (c) Vistrel developers
#pragma once
#include <QDateTime>
#include <QString>
#include <QVector>

#include <functional>

class QDateTimeEdit;

/// One alarm of the suspension list with the hour until which it is suspended.
struct SuspendedAlarm
{
    QString reference;
    QString stationKey; ///< empty before the answer's first station record
    QString stationName;
    QString description;
    QString hour; ///< "yyyyMMddHH"; empty: not suspended
};

/// The server's word on one alarm of a suspension request (248).
struct SuspendConfirmation
{
    QString reference;
    QString hour;
    int status = 0; ///< 1 and above stored; 0 unknown reference; -1 database; -2 message
};

/// The texts of the alarm suspension messages (245 to 248) and the suspension hour in its three
/// forms: "yyyyMMddHH" on the wire, "dd-MM-yyyy - HH" in the list, and the value of a date-hour
/// editor. An hour is a date and an hour of the day as the server writes them, never an
/// instant: the hour the spring clock change skips is an hour like any other.
namespace suspendtext {

/// "dd-MM-yyyy - HH"; empty for a text that is no hour.
QString shownHour(const QString &hour);
/// The editor's value for the hour (its date and hour, kept in UTC so that no clock change skips it);
/// invalid for a text that is no hour.
QDateTime editorValue(const QString &hour);
/// The hour of an editor's value, minutes dropped.
QString hourOf(const QDateTime &editorValue);
/// The present date and hour of the clock as an editor's value.
QDateTime editorNow();
/// Sets the editor to UTC, where every hour exists, before values are applied.
void prepareEditor(QDateTimeEdit *edit);

/// The alarms of a list answer (246); `nameOf` gives a station key's name (empty when unknown).
QVector<SuspendedAlarm> readList(const QString &text,
                                 const std::function<QString(const QString &)> &nameOf);
QVector<SuspendConfirmation> readConfirmations(const QString &text);
/// One record of request 247: "reference|hour", and "|station" when the key is given.
QString record(const QString &reference, const QString &hour, const QString &stationKey);

} // namespace suspendtext

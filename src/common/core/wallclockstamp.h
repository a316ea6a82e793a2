// Copyright (c) Vistrel developers
#pragma once
#include <QDateTime>
#include <QLocale>
#include <QString>

/// Stamps that the server writes are wall-clock digits without a zone. Read into a local
/// QDateTime, one in the hour that the spring clock change skips is invalid and shows as
/// nothing; these read and write such stamps as their digits say, whatever the local zone.
namespace wallclock {

/// The text read with a QDateTime format, as a date-time in UTC that carries the same digits;
/// invalid when they name no date and time. For showing stamps and ordering them among
/// themselves, never for comparing them with a local moment.
QDateTime read(const QString &text, const QString &format);

/// The date and time written with a QDateTime format, in the locale's names, as they are.
QString write(const QDate &date, const QTime &time, const QString &format,
              const QLocale &locale = QLocale::c());

/// The local moment of a wall-clock date and time; one in the hour that the spring change
/// skips is taken as the moment an hour later, the time the clocks then showed. For periods
/// and comparisons with local moments.
QDateTime localMoment(const QDate &date, const QTime &time);

} // namespace wallclock

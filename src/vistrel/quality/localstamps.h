// Copyright (c) Vistrel developers
#pragma once
#include <QtGlobal>

#include <limits>

/// A local date and time in parts, as a stamp text carries them.
struct StampParts
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

/// Turns local wall-clock dates and times into instants as QDateTime(QDate, QTime) does: a time in
/// the gap of the spring change does not exist, and one in the repeated hour of the autumn change
/// is its first occurrence (summer time), which is what QDateTime gives when it comes from the
/// hour before. The zone is looked up once per hour, so that a long series of stamps needs no
/// QDateTime for each.
class LocalStamps
{
public:
    struct Stamp
    {
        qint64 msecs = 0;    ///< since 1970-01-01T00:00Z
        int dayKey = 0;      ///< the local date as the number yyyyMMdd
        int secondOfDay = 0; ///< wall-clock seconds since the local midnight
    };

    /// False for a date or time that does not exist (month 0, hour 24, the spring gap ...).
    bool convert(const StampParts &parts, Stamp *stamp);

    /// Offset of local time from UTC in seconds at the instant, as QDateTime's local time has it.
    static int utcOffsetAt(qint64 msecs);
    /// Milliseconds from 1970-01-01 to the date's midnight, counted as if local time were UTC.
    static qint64 wallMSecs(int year, int month, int day);
    /// Years 1 to 9999 of the Gregorian calendar.
    static bool isValidDate(int year, int month, int day);
    static int dayKey(int year, int month, int day) { return (year * 100 + month) * 100 + day; }

private:
    void lookUpHour(qint64 hour);
    static bool resolve(qint64 wall, qint64 *instant);

    qint64 m_hour = std::numeric_limits<qint64>::min(); ///< wall-clock hours since 1970
    qint64 m_hourOffsetMs = 0;
    bool m_hourRegular = false;
};

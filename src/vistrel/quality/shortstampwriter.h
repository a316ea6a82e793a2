// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>

class QDateTime;

/// Writes the shortened stamps that `ShortStampReader` reads: each stamp carries its parts from
/// the first one that differs from the previous stamp of the same series down to the second, so
/// that a series reads back in any order. The first stamp of a series is written whole;
/// milliseconds are never written. One writer writes one series.
class ShortStampWriter
{
public:
    /// The stamp's short text ("yyyyMMddhhmmss", "MMddhhmmss", "ddhhmmss", "hhmmss", "mmss" or
    /// "ss"); an invalid date-time gives an empty text and changes nothing.
    QByteArray write(const QDateTime &stamp);

private:
    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
    int m_hour = 0;
    int m_minute = 0;
};

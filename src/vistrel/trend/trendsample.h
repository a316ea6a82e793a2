// Copyright (c) Vistrel developers
#pragma once
#include <QDateTime>
#include <QString>

struct ValidationSample;

/// One sample of a trend curve: its stamp and value, with the validation flags and the
/// correction texts that validation data adds. A plain copyable record; the sample store keeps
/// samples compactly and makes these when they are read.
struct TrendSample
{
    TrendSample() = default;
    /// Takes the stamp, flags and correction texts; the value is the measured value text read
    /// as a number (0 when it is not one).
    explicit TrendSample(const ValidationSample &sample);

    /// True when none of the four limit flags is violated.
    bool isValid() const;
    /// The corrected value when it is asked for and there is one, else `value`.
    float effectiveValue(bool useCorrected) const;

    QDateTime stamp;  ///< local time, with milliseconds when the server gave them
    QString timeText; ///< `stamp` as "HHmmss"; empty: the record holds no sample
    float value = 0.0F;
    QString belowMin; ///< limit flags: violated when read as an integer above 0
    QString aboveMax;
    QString positiveDelta;
    QString negativeDelta;
    QString correctedValue; ///< empty when not corrected
    QDateTime correctionStamp;
    QString correctedBy;
    QString correctionOperation;
    QString comment;
};

/// Orders by stamp, earliest first.
bool trendSampleLessThan(const TrendSample &first, const TrendSample &second);

// Copyright (c) Vistrel developers
#pragma once
#include <QDateTime>
#include <QString>

/// One measured value as the server's validation sees it: the value, the four rule flags and,
/// when an operator corrected it, the correction with who, when, how and why. A plain value
/// record; collections of it are keyed by `stamp`.
struct ValidationSample
{
    ValidationSample() = default;
    ValidationSample(const QDateTime &stamp, const QString &measuredValue, const QString &minFlag,
                     const QString &maxFlag, const QString &posDeltaFlag,
                     const QString &negDeltaFlag, const QString &correctedValue,
                     const QDateTime &correctionStamp, const QString &correctedBy,
                     const QString &operation, const QString &comment);

    /// True when no rule flag is violated.
    bool isValid() const;
    /// The corrected value when it is asked for and there is one, else the measured value.
    QString value(bool corrected) const;

    /// A flag is violated when its text reads as a base-10 integer above 0; a text that is not a
    /// number (empty, "-") counts as 0.
    static bool isViolated(const QString &flag);

    QDateTime stamp; ///< local time of the measurement
    QString measuredValue;
    QString minFlag;
    QString maxFlag;
    QString posDeltaFlag;
    QString negDeltaFlag;
    QString correctedValue;    ///< empty when not corrected
    QDateTime correctionStamp; ///< null when there is no correction
    QString correctedBy;
    QString operation;
    QString comment;
};

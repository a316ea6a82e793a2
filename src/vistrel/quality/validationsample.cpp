// Copyright (c) Vistrel developers
#include "quality/validationsample.h"

// Keeps one measured value, its rule flags and its correction as texts and stamps, and answers two
// questions on them: whether a rule is broken, and which value counts. A flag becomes a number
// only when asked for.
ValidationSample::ValidationSample(const QDateTime &stamp, const QString &measuredValue,
                                   const QString &minFlag, const QString &maxFlag,
                                   const QString &posDeltaFlag, const QString &negDeltaFlag,
                                   const QString &correctedValue, const QDateTime &correctionStamp,
                                   const QString &correctedBy, const QString &operation,
                                   const QString &comment)
    : stamp(stamp)
    , measuredValue(measuredValue)
    , minFlag(minFlag)
    , maxFlag(maxFlag)
    , posDeltaFlag(posDeltaFlag)
    , negDeltaFlag(negDeltaFlag)
    , correctedValue(correctedValue)
    , correctionStamp(correctionStamp)
    , correctedBy(correctedBy)
    , operation(operation)
    , comment(comment)
{}

bool ValidationSample::isValid() const
{
    return !isViolated(minFlag) && !isViolated(maxFlag) && !isViolated(posDeltaFlag) &&
           !isViolated(negDeltaFlag);
}

QString ValidationSample::value(bool corrected) const
{
    return corrected && !correctedValue.isEmpty() ? correctedValue : measuredValue;
}

bool ValidationSample::isViolated(const QString &flag)
{
    // `toInt` gives 0 for a text it cannot read whole, so "2" is violated while "0", "-1", "-" and
    // "1.0" are not.
    return flag.toInt(nullptr, 10) > 0;
}

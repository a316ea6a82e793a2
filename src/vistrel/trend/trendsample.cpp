// Copyright (c) Vistrel developers
#include "trend/trendsample.h"

#include "quality/validationsample.h"
#include "trend/textnumber.h"

// Turns a validation sample into a trend sample and answers which value counts and whether a limit
// is violated. The constructor copies the flags and correction texts unparsed, and reads only the
// measured value as a number. An invalid stamp leaves the time text empty.
TrendSample::TrendSample(const ValidationSample &sample)
    : stamp(sample.stamp)
    , value(textToFloat(sample.value(false)))
    , belowMin(sample.minFlag)
    , aboveMax(sample.maxFlag)
    , positiveDelta(sample.posDeltaFlag)
    , negativeDelta(sample.negDeltaFlag)
    , correctedValue(sample.correctedValue)
    , correctionStamp(sample.correctionStamp)
    , correctedBy(sample.correctedBy)
    , correctionOperation(sample.operation)
    , comment(sample.comment)
{
    if (stamp.isValid())
        timeText = stamp.toString(QStringLiteral("HHmmss"));
}

bool TrendSample::isValid() const
{
    return !ValidationSample::isViolated(belowMin) && !ValidationSample::isViolated(aboveMax) &&
           !ValidationSample::isViolated(positiveDelta) &&
           !ValidationSample::isViolated(negativeDelta);
}

float TrendSample::effectiveValue(bool useCorrected) const
{
    // The corrected text is parsed at each call, so a changed text takes effect at once.
    return useCorrected && !correctedValue.isEmpty() ? textToFloat(correctedValue) : value;
}

bool trendSampleLessThan(const TrendSample &first, const TrendSample &second)
{
    return first.stamp < second.stamp;
}

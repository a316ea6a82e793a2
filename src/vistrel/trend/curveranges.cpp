// Copyright (c) Vistrel developers
#include "trend/curveranges.h"

#include "trend/plotpanning.h"
#include "trend/trend.h"

namespace curveranges {

// Both functions here read the curve's limits, let `plotpanning` work out the change and write the
// result back to the curve, leaving digital curves alone.
bool zoom(Trend &curve, bool in, float &newMin, float &newMax)
{
    if (curve.digital)
        return false;
    float min = 0.0F;
    float max = 0.0F;
    curve.getMinMax(min, max);
    const bool zoomed = plotpanning::zoomed(min, max, in, newMin, newMax);
    if (zoomed)
        curve.setMinMax(newMin, newMax);
    curve.setAutoNominal(false);
    return zoomed;
}

bool shift(Trend &curve, int height, int pixels, float &newMin, float &newMax)
{
    if (curve.digital)
        return false;
    float min = 0.0F;
    float max = 0.0F;
    float shift = 0.0F;
    curve.getMinMax(min, max);
    if (!plotpanning::valueShift(min, max, height, pixels, shift))
        return false;
    // Both limits move by the same amount, so the span is kept: 0 to 100 with a shift of 10
    // becomes -10 to 90.
    newMin = min - shift;
    newMax = max - shift;
    curve.setMinMax(newMin, newMax);
    return true;
}

} // namespace curveranges

// Copyright (c) Vistrel developers
#include "trend/autoscale.h"

#include <cmath>

namespace {

// Runs up to this many additions are added one by one, as the stepwise rule does, so that their
// rounding is the rule's to the last bit. Longer ones jump by multiplication to just before their
// end, where stepwise sums would only drift (or stall, once the increment drops below the
// precision of the sum).
constexpr double steppedRun = 1000.0;
constexpr double jumpMargin = 2.0;
constexpr double tenth = 10.0;

// The first value start + k × increment (k = 0, 1, ...) at which `reached` holds; `distance`
// estimates how far that is. False when it cannot be reached within the precision of a double.
template<typename Reached>
bool firstReaching(double start, double increment, double distance, const Reached &reached,
                   double &result)
{
    const double count = std::ceil(distance / increment);
    if (count <= steppedRun) {
        double value = start;
        for (double i = 0.0; i <= count + jumpMargin; ++i) {
            if (reached(value)) {
                result = value;
                return true;
            }
            const double next = value + increment;
            if (next == value)
                break;
            value = next;
        }
    }
    double k = count > jumpMargin ? count - jumpMargin : 0.0;
    for (double tries = 0.0; tries <= steppedRun; ++tries, ++k) {
        const double value = start + k * increment;
        if (reached(value)) {
            result = value;
            return true;
        }
    }
    return false;
}

} // namespace

bool autoScaleRange(double low, double high, unsigned steps, double step, double &lower,
                    double &upper)
{
    const double range = high - low;
    if (!(range > 0.0) || !std::isfinite(range) || steps == 0 || !(step > 0.0) ||
        !std::isfinite(step))
        return false;
    const double n = steps;
    const double start = high >= 0.0 ? 0.0 : low;
    if (steps == 1 && low < 0.0 && high > 0.0)
        return false; // one step on a grid through 0 cannot reach both sides of it

    // The step: a tenth at a time until the steps fit the range.
    double base = step;
    while (n * base > range) {
        const double smaller = base / tenth;
        if (!(smaller > 0.0))
            break;
        base = smaller;
    }

    // The step size: the first multiple of the step whose steps cover the range.
    double interval = 0.0;
    if (!firstReaching(
            0.0, base, range / n, [&](double size) { return !(n * size < range); }, interval))
        return false;

    // The grid from `start` up past the highest value, with the step size growing while the
    // lowest line stays above the lowest value. A step size of `fits` always reaches down far
    // enough, so a long search jumps there.
    const double fits = steps > 1 ? range / (n - 1.0) : std::fmax(high - start, range);
    double top = start;
    double bottom = start;
    for (double tries = 0.0;; ++tries) {
        if (tries == steppedRun && interval < fits) {
            const double more = std::ceil((fits - interval) / base) - jumpMargin;
            if (more > 0.0)
                interval += more * base;
        }
        if (!firstReaching(
                start, interval, high - start, [&](double line) { return !(line < high); }, top))
            return false;
        bottom = top - n * interval;
        if (bottom <= low)
            break;
        if (tries > 3.0 * steppedRun)
            return false;
        interval += base;
    }

    // Down the grid while the lowest value stays covered.
    const double count = std::floor((low - bottom) / interval);
    if (count > steppedRun) {
        bottom += (count - jumpMargin) * interval;
        top += (count - jumpMargin) * interval;
    }
    for (double tries = 0.0; bottom + interval <= low; ++tries) {
        if (tries > steppedRun + jumpMargin)
            return false;
        bottom += interval;
        top += interval;
    }
    lower = bottom;
    upper = top;
    return true;
}

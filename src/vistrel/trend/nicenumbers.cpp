// Copyright (c) Vistrel developers
#include "trend/nicenumbers.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Chooses tick counts for a value axis. niceTickCount() applies niceNumber() twice, to the range
// and to a quarter of it, and counts the steps that cover the axis; readableTickCount() then thins
// a wanted count to the label lines that fit the height.
constexpr double quarter = 0.25;
constexpr int ticksWithoutStep = 5;

template<typename Integer>
Integer clamped(double value)
{
    if (std::isnan(value))
        return 0;
    // A double of the largest 64-bit integer rounds past it; 9e18 stays inside.
    constexpr double largest64 = 9.0e18;
    const double high = std::min(double(std::numeric_limits<Integer>::max()), largest64);
    // Bounded first, because converting a double outside the integer's range is undefined in C++.
    return Integer(qBound(-high, value, high));
}

} // namespace

double niceNumber(double x, bool ceiling)
{
    const double exponentValue = std::floor(std::log10(x));
    // log10 of 0 is minus infinity and of a negative number NaN; exponent 0 then leaves a fraction
    // of at most 1, which gives 1.
    const int exponent = std::isfinite(exponentValue) ? int(exponentValue) : 0;
    const double base = std::pow(10.0, exponent);
    const double fraction = x / base;
    double factor = 10.0;
    if (ceiling) {
        if (fraction <= 1.0)
            factor = 1.0;
        else if (fraction <= 2.0)
            factor = 2.0;
        else if (fraction <= 5.0)
            factor = 5.0;
    } else {
        // 14 has the fraction 1.4 and rounds to 10, while the ceiling branch gives 20.
        constexpr double toOne = 1.5;
        constexpr double toTwo = 3.0;
        constexpr double toFive = 7.0;
        if (fraction < toOne)
            factor = 1.0;
        else if (fraction < toTwo)
            factor = 2.0;
        else if (fraction < toFive)
            factor = 5.0;
    }
    return factor * base;
}

int niceTickCount(float min, float max)
{
    const double range = niceNumber(double(max - min), false);
    const double step = niceNumber(range * quarter, false);
    if (step == 0.0)
        return ticksWithoutStep;
    const float top = float(clamped<qint64>(std::ceil(double(max) / step)));
    // From 0 to 100 the step is 20 (25 rounded), so 5 - 0 + 1 gives 6 ticks.
    return clamped<int>(double(top) - std::floor(double(min) / step) + 1.0);
}

int readableTickCount(int wanted, double height, double lineHeight)
{
    constexpr int fewest = 2;
    if (wanted <= fewest || !(lineHeight > 0.0) || !std::isfinite(height))
        return std::max(wanted, fewest);
    // Ticks stand at both ends, hence one more than the gaps: height 100 with lines of 30 has room
    // for 4.
    const int room = clamped<int>(std::floor(std::max(height, 0.0) / lineHeight)) + 1;
    if (wanted <= room)
        return wanted;
    // Dropping every second or fifth tick keeps the labels on the nice step's multiples.
    for (int intervals = room - 1; intervals > 1; --intervals) {
        // 11 wanted with room for 7: 10 intervals do not divide by 6 but do by 5, giving 6 ticks.
        // 8 wanted have 7 intervals, a prime, and fall back to 2.
        if ((wanted - 1) % intervals == 0)
            return intervals + 1;
    }
    return fewest;
}

// Copyright (c) Vistrel developers
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

/// Truncates toward zero into the int range, the range's ends beyond it; not a number gives
/// 0. A double outside the range converted to int is undefined, and numbers from files and
/// from the server may hold anything.
inline int saturatedInt(double value)
{
    if (std::isnan(value))
        return 0;
    return int(std::clamp(value, double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
}

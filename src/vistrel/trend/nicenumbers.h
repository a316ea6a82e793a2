// Copyright (c) Vistrel developers
#pragma once

/// The "nice" number near `x`: 1, 2, 5 or 10 times a power of ten; rounded to the nearest of
/// them, or up to the next with `ceiling`. 0 and negative numbers give 1.
double niceNumber(double x, bool ceiling);
/// The number of ticks of a value axis from `min` to `max` at a nice step of about a quarter of
/// the range.
int niceTickCount(float min, float max);

// Copyright (c) Vistrel developers
#pragma once

/// The "nice" number near `x`: 1, 2, 5 or 10 times a power of ten; rounded to the nearest of
/// them, or up to the next with `ceiling`. 0 and negative numbers give 1.
double niceNumber(double x, bool ceiling);
/// The number of ticks of a value axis from `min` to `max` at a nice step of about a quarter of
/// the range.
int niceTickCount(float min, float max);
/// At most as many ticks as label lines fit in `height`, keeping the ticks of `wanted` on
/// nice values: the result divides the `wanted` intervals evenly. Never less than 2.
int readableTickCount(int wanted, double height, double lineHeight);

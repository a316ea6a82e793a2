// Copyright (c) Vistrel developers
#pragma once

class Trend;

/// The value range of one curve changed by the pointer and the keys, as both trend graphs do it;
/// digital curves keep their lanes. Each returns whether the range changed and, if so, the new
/// limits.
namespace curveranges {

/// Zooms the range in or out by a fifth (see `plotpanning::zoomed`); the curve stops scaling
/// itself even when its range cannot zoom.
bool zoom(Trend &curve, bool in, float &newMin, float &newMax);
/// Shifts the range by `pixels` of vertical pan in a graph `height` pixels high.
bool shift(Trend &curve, int height, int pixels, float &newMin, float &newMax);

} // namespace curveranges

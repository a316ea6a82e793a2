// Copyright (c) Vistrel developers
#pragma once

/// The autoscale rule of the trend curves for the values from `low` to `high`: a scale of
/// `steps` equal steps whose size is a multiple of `step`, or of a tenth of it as far as the
/// range needs, on a grid through 0 (through `low` when all values are negative), as low as it
/// can start. Computed by division, so that a huge range costs no more than a small one; short
/// runs are added up step by step, which keeps their results to the last bit of the stepwise
/// rule. False, with nothing written, when no such scale exists: an empty, inverted or
/// not-a-number range, no steps, a step that is not positive, or one step across 0.
bool autoScaleRange(double low, double high, unsigned steps, double step, double &lower,
                    double &upper);

// Copyright (c) Vistrel developers
#pragma once
#include "trend/plotpanning.h"

/// One drag step's velocity (pixels per millisecond) and when it was measured. The time is the
/// monotonic clock's, not the time of day, so that a coast across midnight or a clock change
/// still finds its recent steps; the coast arithmetic is the plot area's.
using VelocitySample = plotpanning::VelocitySample;

// Copyright (c) Vistrel developers
#pragma once

/// The calendar's fixed ratios, named once so that files compiled together agree on them.
namespace timeunits {
inline constexpr int secondsPerMinute = 60;
inline constexpr int minutesPerHour = 60;
inline constexpr int hoursPerDay = 24;
inline constexpr int daysPerWeek = 7;
inline constexpr int secondsPerHour = secondsPerMinute * minutesPerHour;
inline constexpr int msPerSecond = 1000;
inline constexpr int msPerMinute = msPerSecond * secondsPerMinute;
inline constexpr int msPerHour = msPerMinute * minutesPerHour;
inline constexpr int msPerDay = msPerHour * hoursPerDay;
} // namespace timeunits

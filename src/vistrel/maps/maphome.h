// Copyright (c) Vistrel developers
#pragma once

/// Where a map stands when nothing else says: the centre in degrees and the zoom level. The
/// display settings may name another place for the main maps.
namespace maphome {
constexpr double latitude = 51.774346;
constexpr double longitude = 4.630651;
constexpr double zoomLevel = 8.0;
} // namespace maphome

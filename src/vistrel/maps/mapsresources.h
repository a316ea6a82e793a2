// Copyright (c) Vistrel developers
#pragma once

/// The pictures of the map windows: navigation, layers and the station status pictures.
namespace mapsresources {
/// Makes them available (the library is linked statically); more calls do nothing.
void init();
} // namespace mapsresources

// Copyright (c) Vistrel developers
#pragma once

/// The analysis tool's icons, registered once: a static library's resources are not linked in
/// unless something names them.
namespace analysisresources {
void init();
}

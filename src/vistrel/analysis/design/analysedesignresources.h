// Copyright (c) Vistrel developers
#pragma once

/// The tool pictures of the analysis designer.
namespace analysedesignresources {
/// Makes them available (the library is linked statically); more calls do nothing.
void init();
} // namespace analysedesignresources

// Copyright (c) Vistrel developers
#pragma once

namespace konfex {
/// Registers the editors' icons; a static library's resources need it before first use.
void initEditorResources();
} // namespace konfex

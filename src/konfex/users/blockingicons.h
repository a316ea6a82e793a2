// Copyright (c) Vistrel developers
#pragma once

namespace konfex {
/// Makes the blocking windows' icons reachable; a static library's resources are not by
/// themselves.
void initBlockingIcons();
} // namespace konfex

// Copyright (c) Vistrel developers
#pragma once

namespace konfex {
/// Makes the list editors' icons reachable; a static library's resources are not by themselves.
void initListIcons();
} // namespace konfex

// Copyright (c) Vistrel developers
#pragma once

namespace konfex {
/// Registers the icons of the group, account-type and overview dialogs (":/group"); safe to
/// call more than once.
void initUserGroupIcons();
} // namespace konfex

// Copyright (c) Vistrel developers
#pragma once

namespace konfex {
/// Makes the icons of the user, group and blocking windows reachable, with the list editors' and
/// the shared user dialogs' ones they use; a static library's resources are not by themselves.
void initUserIcons();
} // namespace konfex

// Copyright (c) Vistrel developers
#pragma once

namespace konfex {

/// A list of the user administration that one of the program's own saves changed on the server:
/// windows that keep a copy of it ask for it again.
enum class UserAdminList { Groups, AccountTypes };

} // namespace konfex

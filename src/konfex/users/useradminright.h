// Copyright (c) Vistrel developers
#pragma once
#include "data/dbmemory.h"

/// The right to change users, groups and account types: write level on privilege 21. The menu
/// gates the dialogs with it, and every slot that sends a change asks again, since slots can be
/// reached by name.
namespace konfex::useradminright {

constexpr int privilege = 21;
constexpr int writeLevel = 2;

inline bool granted(const DBMemory *store)
{
    return store && store->hasPrivilege(privilege, writeLevel);
}

} // namespace konfex::useradminright

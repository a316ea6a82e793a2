// Copyright (c) Vistrel developers
#pragma once
#include "data/dbmemory.h"
#include "data/privileges.h"

/// The right to change users, groups and account types: write level on privilege 21. The menu
/// gates the dialogs with it, and every slot that sends a change asks again, since slots can be
/// reached by name.
namespace konfex::useradminright {

constexpr int privilege = konfex::privilege::userSettings;
constexpr int writeLevel = konfex::privilege::levelWrite;

inline bool granted(const DBMemory *store)
{
    return store && store->hasPrivilege(privilege, writeLevel);
}

} // namespace konfex::useradminright

// Copyright (c) Vistrel developers
#include "users/usergroupicons.h"

#include "ui/userdialogresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initKonfexUserGroupsResource()
{
    Q_INIT_RESOURCE(konfexusergroups);
}

namespace konfex {
void initUserGroupIcons()
{
    static const bool done = [] {
        initKonfexUserGroupsResource();
        initUserDialogResources();
        return true;
    }();
    Q_UNUSED(done)
}
} // namespace konfex

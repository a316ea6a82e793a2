// Copyright (c) Vistrel developers
#include "users/usericons.h"

#include "lists/listicons.h"
#include "ui/userdialogresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initKonfexUsersResource()
{
    Q_INIT_RESOURCE(konfexusers);
}

namespace konfex {
void initUserIcons()
{
    static const bool done = [] {
        initKonfexUsersResource();
        initListIcons();
        initUserDialogResources();
        return true;
    }();
    Q_UNUSED(done)
}
} // namespace konfex

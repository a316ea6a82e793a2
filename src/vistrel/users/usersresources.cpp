// Copyright (c) Vistrel developers
#include "users/usersresources.h"

#include "ui/userdialogresources.h"

#include <QtGlobal>

// Outside any namespace: the resource macro declares the initialiser where it stands.
static void initUsersAreaResource()
{
    Q_INIT_RESOURCE(users);
}

void initUsersResources()
{
    initUsersAreaResource();
    initUserDialogResources();
}

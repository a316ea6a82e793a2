// Copyright (c) Vistrel developers
#include "ui/userdialogresources.h"

#include <QtGlobal>

void initUserDialogResources()
{
    Q_INIT_RESOURCE(ui);
}

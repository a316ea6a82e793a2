// Copyright (c) Vistrel developers
#include "lists/listresources.h"

// Outside any namespace: the resource macro declares the initialiser where it stands.
static void initListsResource()
{
    Q_INIT_RESOURCE(lists);
}

void initListResources()
{
    initListsResource();
}

// Copyright (c) Vistrel developers
#include "events/eventresources.h"

#include "lists/listresources.h"

#include <QtGlobal>

// Outside any namespace: the resource macro declares the initialiser where it stands.
static void initEventsResource()
{
    Q_INIT_RESOURCE(events);
}

void initEventResources()
{
    initEventsResource();
    initListResources();
}

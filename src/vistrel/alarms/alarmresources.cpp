// Copyright (c) Vistrel developers
#include "alarms/alarmresources.h"

#include "lists/listresources.h"

#include <QtGlobal>

// Outside any namespace: the resource macro declares the initialiser where it stands.
static void initAlarmsResource()
{
    Q_INIT_RESOURCE(alarms);
}

void initAlarmResources()
{
    initAlarmsResource();
    initListResources();
}

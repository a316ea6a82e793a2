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

QIcon checkableIcon(const QString &name, const QString &checkedSuffix)
{
    QIcon icon(QLatin1Char(':') + name);
    icon.addFile(QLatin1Char(':') + name + checkedSuffix, QSize(), QIcon::Normal, QIcon::On);
    return icon;
}

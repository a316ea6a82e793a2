// Copyright (c) Vistrel developers
#include "reports/reportresources.h"

#include "lists/listresources.h"

// Outside any namespace: the resource macro declares the initialiser where it stands.
static void initReportsResource()
{
    Q_INIT_RESOURCE(reports);
}

void initReportResources()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    initReportsResource();
    // The period buttons' icons come with the list windows.
    initListResources();
}

// Copyright (c) Vistrel developers
// The main window's part in the station window's sub-station saves, and the big-list
// conversion of its Tools menu.
#include "shell/konfex.h"

#include "data/messagekind.h"
#include "shell/workareaforwards.h"
#include "stations/biglistconversion.h"

void Konfex::responseSaveDgIni(QString dbRef, qint16 iStatus)
{
    toWorkArea([dbRef, iStatus](konfex::WorkAreaForwards &area) {
        area.responseSaveDgIni(dbRef, iStatus);
    });
    switch (iStatus) {
    case 1:
        Messagebox(tr("Sub Station settings imported successfully"),
                   konfex::messagekind::information);
        break;
    case -1:
        Messagebox(tr("User error importing Sub Station settings"), konfex::messagekind::error);
        break;
    case -2:
        Messagebox(tr("Database error importing Sub Station settings"), konfex::messagekind::error);
        break;
    case -3:
        Messagebox(tr("Message error importing Sub Station settings"), konfex::messagekind::error);
        break;
    default:
        Messagebox(tr("General error importing Sub Station settings"), konfex::messagekind::error);
        break;
    }
}

void Konfex::convertWVKBigList()
{
    biglistconversion::run(this);
}

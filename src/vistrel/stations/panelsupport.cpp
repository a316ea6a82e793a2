// Copyright (c) Vistrel developers
#include "stations/panelsupport.h"

#include "stations/logging.h"
#include "ui/qmymessagebox.h"

#include <QCoreApplication>
#include <QVariant>

// Outside any namespace: the resource macro declares the initialiser where it stands.
static void initStationsResource()
{
    Q_INIT_RESOURCE(stations);
}

namespace panelsupport {

void tellRefused(QWidget *parent, const QString &reason)
{
    qCInfo(lcStationPanels) << "action refused for a missing right";
    QMyMessageBox::warning(parent, QCoreApplication::translate("panelsupport", "Vistrel"), reason);
}

void initResources()
{
    initStationsResource();
}

} // namespace panelsupport

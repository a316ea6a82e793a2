// Copyright (c) Vistrel developers
#include "shell/workareawindows.h"

#include "shell/mainareahandler.h"

#include "data/stationrecord.h"
#include "stations/stationwizard.h"
#include "ui/prompter.h"

namespace konfex {

// Gives the work area a runner that shows a StationWizard through the Prompter and returns true
// only when it is accepted. The wizard receives the addresses of the caller's templates and
// record.
void registerStationWizard(MainAreaHandler &workArea)
{
    workArea.setWizardRunner([](const QMap<QString, QStringList> &templates,
                                StationRecord &record, const QStringList &groups, int number) {
        StationWizard wizard(&templates, &record, groups, number);
        return Prompter::instance().exec(wizard) == QDialog::Accepted;
    });
}

} // namespace konfex

// Copyright (c) Vistrel developers
#include "roster/planperiod.h"

#include "core/fieldcheck.h"

#include <QCoreApplication>

namespace planperiod {

// Passes the end field as the refused one and names the start field inside the reason.
QString endBeforeStart(const QString &endField, const QString &startField)
{
    return fieldcheck::refusal(
        endField,
        QCoreApplication::translate("PlanPeriod", "the plan would end before it starts (%1)")
            .arg(startField));
}

} // namespace planperiod

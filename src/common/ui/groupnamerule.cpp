// Copyright (c) Vistrel developers
#include "ui/groupnamerule.h"

#include <QCoreApplication>

namespace groupnamerule {

bool isAllowed(const QString &name)
{
    return !name.contains(QLatin1Char('|')) && !name.contains(QLatin1Char(';'));
}

QString refusal()
{
    return QCoreApplication::translate("AddGroup", "A group name may not hold \"|\" or \";\"");
}

} // namespace groupnamerule

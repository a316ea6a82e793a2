// Copyright (c) Vistrel developers
#include "records/systemtagstart.h"

namespace records {

// Matches the field by how it starts and without regard to case, so "Menu3" gives "0" too; any
// other start gives a null string.
QString systemTagStartValue(const QString &field)
{
    const bool numeric = field.startsWith(QLatin1String("INLOGNIVO"), Qt::CaseInsensitive) ||
                         field.startsWith(QLatin1String("MENU"), Qt::CaseInsensitive) ||
                         field.startsWith(QLatin1String("GEBIED"), Qt::CaseInsensitive);
    return numeric ? QStringLiteral("0") : QString();
}

} // namespace records

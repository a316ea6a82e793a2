// Copyright (c) Vistrel developers
#include "roster/groupnamecheck.h"

// Tests run from separators to blank to duplicate and the first hit is returned; the duplicate
// test is exact, including case and spaces.
GroupNameProblem groupNameProblem(const QString &name, const QStringList &usedNames)
{
    if (name.contains(QLatin1Char('|')) || name.contains(QLatin1Char(';')))
        return GroupNameProblem::Separator;
    if (name.trimmed().isEmpty())
        return GroupNameProblem::Empty;
    if (usedNames.contains(name))
        return GroupNameProblem::InUse;
    return GroupNameProblem::None;
}

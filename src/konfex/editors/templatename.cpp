// Copyright (c) Vistrel developers
#include "editors/templatename.h"

namespace templatename {

// Matches template names by comparing their stems without regard to case.
QString stem(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // "GEMAAL.V2.CSV" becomes "GEMAAL.V2", while ".CSV" stays whole.
    return dot > 0 ? name.left(dot) : name;
}

bool selects(const QString &stored, const QString &entry)
{
    // An empty stored name selects nothing, not even an empty entry; `entry` itself is not cut.
    return !stored.isEmpty() && stem(stored).compare(entry, Qt::CaseInsensitive) == 0;
}

bool same(const QString &first, const QString &second)
{
    return stem(first).compare(stem(second), Qt::CaseInsensitive) == 0;
}

} // namespace templatename

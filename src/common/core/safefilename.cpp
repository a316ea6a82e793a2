// Copyright (c) Vistrel developers
#include "core/safefilename.h"

#include <algorithm>

// Without a separator both searches give -1, so the cut falls at 0 and keeps the whole name;
// "a/b\c" gives "c".
QString safeBaseName(const QString &name)
{
    const int cut =
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    const QString base = name.mid(cut + 1);
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        return {};
    return base;
}

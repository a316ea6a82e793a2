// Copyright (c) Vistrel developers
#include "maps/numberedpicture.h"

#include <algorithm>

namespace numberedpicture {

// Splits and joins values of the form "file#number"; the last "#" is the separator unless a "."
// follows it.
NameAndNumber split(const QString &value)
{
    const QChar mark = QLatin1Char('#');
    const int hash = value.lastIndexOf(mark);
    if (hash <= 0 || value.indexOf(QLatin1Char('.'), hash) > hash)
        return {value, 0};
    constexpr int decimalBase = 10;
    const int number = value.midRef(hash + 1).trimmed().toInt(nullptr, decimalBase);
    // A negative number or text that is no number becomes 0: "x.tof#-3" gives "x.tof" and 0.
    return {value.left(hash), std::max(number, 0)};
}

QString joined(const QString &file, int number)
{
    if (number <= 0)
        return file;
    return file + QLatin1Char('#') + QString::number(number);
}

} // namespace numberedpicture

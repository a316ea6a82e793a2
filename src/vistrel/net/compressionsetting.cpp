// Copyright (c) Vistrel developers
#include "net/compressionsetting.h"

#include <QObject>
#include <QVariant>

namespace compressionsetting {

// Reads the property anew on each call, so a changed level counts from the next call.
qint16 of(const QObject *mainWindow, qint16 fallback)
{
    constexpr int lowest = -1;
    constexpr int highest = 9;
    if (!mainWindow)
        return fallback;
    bool ok = false;
    const int level = mainWindow->property("Compressie").toInt(&ok);
    // An unset property fails the conversion and is not mistaken for level 0.
    if (!ok || level < lowest || level > highest)
        return fallback;
    return qint16(level);
}

} // namespace compressionsetting

// Copyright (c) Vistrel developers
#include "lists/serverchanges.h"

#include <QCoreApplication>

namespace serverchanges {

// Words one column's disagreement for the user, filling all placeholders in one call so that a
// "%2" inside a value stays literal.
QString difference(const QString &header, const QString &yours, const QString &servers)
{
    return QCoreApplication::translate("ServerChanges", "%1: yours \"%2\", the server's \"%3\"")
        .arg(header, yours, servers);
}

} // namespace serverchanges

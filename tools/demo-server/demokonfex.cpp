// Copyright (c) Vistrel developers
#include "demokonfex.h"

namespace demokonfex {

namespace {
constexpr int read = 1;
constexpr int readWrite = 3;
// The configuration program's privileges: trend settings, user settings, station import,
// station list, CIW, new station, tag import, automatic reports, template upload, INI
// configurator, server files, server logging, blocking, program update.
const QList<int> configurationPrivileges{3, 21, 22, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 42};

QMap<int, int> all(int level)
{
    QMap<int, int> rights;
    for (int privilege : configurationPrivileges)
        rights.insert(privilege, level);
    return rights;
}
} // namespace

QMap<int, int> privileges(const QString &userName)
{
    if (userName == QLatin1String("admin"))
        return all(readWrite);
    if (userName == QLatin1String("operator"))
        return {{3, readWrite}, {31, read}, {35, readWrite}};
    if (userName == QLatin1String("mechanic"))
        return {{22, read}, {31, readWrite}, {32, read}, {33, readWrite}, {36, readWrite},
                {37, read}};
    if (userName == QLatin1String("guest"))
        return {{31, read}};
    return {};
}

QByteArray templateList()
{
    return QByteArrayLiteral("COMLI;gemaal.csv;rioolgemaal.csv|MODBUS;gemaal.csv|CSV;standaard.csv;rioolgemaal.csv");
}

} // namespace demokonfex

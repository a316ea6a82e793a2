// Copyright (c) Vistrel developers
#include "records/serverversiontag.h"

#include <QStringList>

namespace {
// Splits the version tag of the log-on answer once, at construction, and answers the questions
// about version, server kind and update from the stored parts.
const QLatin1String tarnelDllKind("TARNELDLL");
} // namespace

ServerVersionTag::ServerVersionTag(const QString &tag)
    : m_version(tag)
{
    const QChar separator = QLatin1Char('|');
    if (!tag.contains(separator))
        return;
    const QStringList parts = tag.split(separator);
    m_version = parts.value(0);
    constexpr int decimalBase = 10;
    // value() gives an empty string past the end and toInt() gives 0 on failure, so "7.2|x" offers
    // no update and leaves the kind empty.
    m_offersUpdate = parts.value(1).toInt(nullptr, decimalBase) == 1;
    m_serverKind = parts.value(2);
}

bool ServerVersionTag::isTarnelDllServer() const
{
    return m_serverKind.compare(tarnelDllKind, Qt::CaseInsensitive) == 0;
}

bool ServerVersionTag::conflictsWith(const QString &ownVersion) const
{
    return m_version.compare(ownVersion, Qt::CaseInsensitive) != 0;
}

bool ServerVersionTag::offersUpdateTo(bool userMayUpdate, bool answersOwnLogOn) const
{
    return m_offersUpdate && userMayUpdate && answersOwnLogOn;
}

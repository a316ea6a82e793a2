// Copyright (c) Vistrel developers
#include "data/serverfilerequests.h"

#include "core/safefilename.h"

namespace konfex {

namespace {
constexpr qint64 mebibyte = 1024 * 1024;
// What each kind of file needs, with room to spare; the frame itself stops at 256 MiB.
constexpr qint64 logFileLimit = 64 * mebibyte;
constexpr qint64 databaseFileLimit = 64 * mebibyte;
constexpr qint64 stationExportLimit = 16 * mebibyte;
constexpr qint64 backupLimit = 256 * mebibyte;
} // namespace

void ServerFileRequests::expect(Kind kind, const QString &name)
{
    // One backup at a time: a second request joins the running one.
    if (kind == Kind::Backup && isPending(kind))
        return;
    m_pending.append({kind, name});
}

bool ServerFileRequests::isPending(Kind kind) const
{
    for (const Request &request : m_pending) {
        if (request.kind == kind)
            return true;
    }
    return false;
}

QString ServerFileRequests::take(Kind kind, const QString &receivedName)
{
    const QString received = usableName(receivedName);
    int found = -1;
    for (int i = 0; i < m_pending.size(); ++i) {
        if (m_pending.at(i).kind != kind)
            continue;
        if (found < 0)
            found = i;
        // Answers may overtake each other: the request of the same name is the one answered.
        const QString asked = safeBaseName(m_pending.at(i).name);
        if (!received.isEmpty() && asked.compare(received, Qt::CaseInsensitive) == 0) {
            found = i;
            break;
        }
    }
    if (found < 0)
        return {};
    const Request request = m_pending.at(found);
    if (kind != Kind::Backup)
        m_pending.removeAt(found);
    return request.name.isEmpty() ? received : usableName(request.name);
}

void ServerFileRequests::finish(Kind kind)
{
    for (int i = m_pending.size() - 1; i >= 0; --i) {
        if (m_pending.at(i).kind == kind)
            m_pending.removeAt(i);
    }
}

qint64 ServerFileRequests::sizeLimit(Kind kind)
{
    switch (kind) {
    case Kind::LogFile:
        return logFileLimit;
    case Kind::DatabaseFile:
        return databaseFileLimit;
    case Kind::StationExport:
        return stationExportLimit;
    case Kind::Backup:
        return backupLimit;
    }
    return 0;
}

QString ServerFileRequests::usableName(const QString &name)
{
    const QString base = safeBaseName(name);
    return base.startsWith(QLatin1Char('.')) ? QString() : base;
}

} // namespace konfex

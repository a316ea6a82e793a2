// Copyright (c) Vistrel developers
#include "trend/stationtrendlists.h"

#include "data/dbmemory.h"
#include "trend/logging.h"
#include "wire/compression.h"

#include <QStringList>

namespace stationtrendlists {

int read(qint16 compression, const QByteArray &payload, DBMemory &store, QStringList *references)
{
    bool unpacked = true;
    const QString text = QString::fromLatin1(
        wire::unpackPayload(compression, payload, wire::defaultUncompressLimit, &unpacked));
    if (!unpacked) {
        qCWarning(lcTrend) << "station trend lists that do not unpack dropped:" << payload.size()
                           << "bytes";
        return 0;
    }
    if (text.isEmpty())
        return 0;
    const QStringList parts = text.split(QLatin1Char(';'));
    int replaced = 0;
    for (int i = 0; parts.size() - i >= 2;) {
        StationEntry &station = store.station(parts.at(i));
        const int count = qMax(0, parts.at(i + 1).toInt(nullptr, 10));
        i += 2;
        // A count beyond the text takes what there is (and must not overflow on the way).
        const int last = count > parts.size() - i ? parts.size() : i + count;
        // The store hands out an empty entry for a key it lacks; only a named one is its own.
        const bool known = !station.name().isEmpty();
        if (known) {
            station.clearSecondList();
            for (int entry = i; entry < last; ++entry) {
                station.appendToSecondList(parts.at(entry));
                if (references)
                    references->append(parts.at(entry).section(QLatin1Char('|'), 0, 0));
            }
            ++replaced;
        }
        i = last;
    }
    return replaced;
}

} // namespace stationtrendlists

// Copyright (c) Vistrel developers
#include "stations/stationinfocache.h"

#include "data/dbmemory.h"
#include "core/boundedimage.h"
#include "wire/compression.h"

namespace {
// Reads and writes the address and photo in the store's station entries: the server's answers are
// unpacked on the way in, and the photo is decoded on the way out. Both store functions look their
// station up through `entry`, so an answer about a station the store does not hold is dropped and
// not added. The enum gives the positions of the parts in an address answer.
enum AddressPart { Street, PostalCode, City };
} // namespace

StationEntry *StationInfoCache::entry(DBMemory *store, const QString &station)
{
    if (!store || !store->hasStation(station))
        return nullptr;
    StationEntry &found = store->station(station);
    // The text "12" needs an entry numbered 12. Text that is no number converts to 0, so it
    // matches only an entry whose number is 0.
    return found.numberValue() == station.toInt(nullptr, 10) ? &found : nullptr;
}

bool StationInfoCache::isIncomplete(const StationEntry &entry)
{
    return entry.photo().isEmpty() ||
           (entry.address().isEmpty() && entry.postalCode().isEmpty() && entry.city().isEmpty());
}

bool StationInfoCache::storeAddress(DBMemory *store, quint16 station, qint16 compression,
                                    const QByteArray &payload)
{
    if (payload.isEmpty())
        return false;
    const QString text = QString::fromLatin1(wire::unpackPayload(compression, payload));
    if (text.isEmpty())
        return false;
    // "Street 1||Town" gives three parts with an empty postal code. `value` returns an empty
    // string for a position that does not exist, so a shorter answer changes only the parts it
    // has.
    const QStringList parts = text.split(QLatin1Char('|'));
    StationEntry *cached = entry(store, QString::number(station));
    if (!cached)
        return false;
    // An empty part says nothing about the station: the cached value stays.
    if (!parts.value(Street).isEmpty())
        cached->setAddress(parts.value(Street));
    if (!parts.value(PostalCode).isEmpty())
        cached->setPostalCode(parts.value(PostalCode));
    if (!parts.value(City).isEmpty())
        cached->setCity(parts.value(City));
    return true;
}

bool StationInfoCache::storePhoto(DBMemory *store, qint16 station, qint16 compression,
                                  const QByteArray &payload)
{
    if (payload.isEmpty() || station <= 0)
        return false;
    const QByteArray photo = wire::unpackPayload(compression, payload);
    StationEntry *cached = entry(store, QString::number(station));
    if (photo.isEmpty() || !cached)
        return false;
    cached->setPhoto(photo);
    return true;
}

QImage StationInfoCache::photo(const StationEntry &entry, int side)
{
    const QByteArray bytes = entry.photo();
    if (bytes.isEmpty())
        return {};
    // A photo is a few megapixels; a header declaring more is refused before it is decoded.
    constexpr qint64 largestPhotoPixels = qint64(4096) * 4096;
    const QImage image = boundedimage::decode(bytes, largestPhotoPixels);
    if (image.isNull() || (image.width() <= side && image.height() <= side))
        return image;
    // The aspect ratio is given up: with side 128 an image of 640 by 480 becomes 128 by 128, while
    // one of 100 by 90 was returned unchanged above.
    return image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Copyright (c) Vistrel developers
#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

class DBMemory;
class StationEntry;

/// The address and photo that the station information panel and the photo gadget cache in the
/// data store's station entries: the answers 317 and 160 write them there, so that a later
/// selection, in either window, finds them without asking the server again.
class StationInfoCache
{
public:
    /// The store's entry of the station text; null without a store, when the store holds no
    /// entry under the text, or when the entry's number differs from the text's value.
    static StationEntry *entry(DBMemory *store, const QString &station);
    /// True when the entry lacks its photo or its whole address (street, postal code, city).
    static bool isIncomplete(const StationEntry &entry);

    /// Answer 317: "address|postal code|city"; each part that is not empty replaces the cached
    /// one. True when the station's entry took the answer.
    static bool storeAddress(DBMemory *store, quint16 station, qint16 compression,
                             const QByteArray &payload);
    /// Answer 160: the photo's image file. True when the station's entry took it.
    static bool storePhoto(DBMemory *store, qint16 station, qint16 compression,
                           const QByteArray &payload);

    /// Whether a window that shows the station text must show it again after an answer about
    /// `station` was stored.
    static bool isShown(const QString &shown, int station)
    {
        return shown.toInt(nullptr, 10) == station;
    }

    /// The entry's photo, squeezed to `side` by `side` pixels when it is wider or higher; a null
    /// image when there is none or its bytes are no image.
    static QImage photo(const StationEntry &entry, int side);
};

// Copyright (c) Vistrel developers
#include "geomap/geotilesource.h"

#include "geomap/logging.h"

#include <QStringList>
#include <QUrlQuery>

// Offers tile sources the steps they share in building an address: reading parameters, checking
// the service address, choosing a layer and writing query items and numbers. The helpers are
// static and keep no state; where nothing usable is found, the address comes back null and the
// layer empty.
GeoTileSource::~GeoTileSource() = default;

QString GeoTileSource::text(const Parameters &parameters, const QString &key,
                            const QString &fallback)
{
    const auto found = parameters.constFind(key);
    if (found == parameters.constEnd())
        return fallback;
    // A parameter that is present but empty also gets the fallback.
    const QString value = found->toString();
    return value.isEmpty() ? fallback : value;
}

QUrl GeoTileSource::serviceAddress(const QString &host, const QString &path,
                                   const QString &provider)
{
    QString address = host.trimmed();
    const QString rest = path.trimmed();
    if (!rest.isEmpty()) {
        // Host "h/" and path "/wms" join as "h/wms", with a single slash. Without a path the host
        // keeps its ending.
        while (address.endsWith(QLatin1Char('/')))
            address.chop(1);
        address += QLatin1Char('/') + (rest.startsWith(QLatin1Char('/')) ? rest.mid(1) : rest);
    }
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && !url.host().isEmpty() &&
        (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        return url;
    qCWarning(lcGeoTiles) << "map service" << provider
                          << "has no usable http or https address; it draws no tiles";
    return {};
}

QString GeoTileSource::layerFor(const QString &layers, int mapType)
{
    // Empty entries are kept so that positions match map types: "a||c" gives "c" for type 2, and
    // "a" for type 1 (empty) and type 7 (beyond the end).
    const QStringList entries = layers.split(QLatin1Char('|'));
    if (mapType >= 0 && mapType < entries.size() && !entries.at(mapType).isEmpty())
        return entries.at(mapType);
    for (const QString &entry : entries) {
        if (!entry.isEmpty())
            return entry;
    }
    return {};
}

void GeoTileSource::addItem(QUrlQuery &query, const QString &key, const QString &value)
{
    // A null value would drop the "=" and an empty parameter ("STYLES=") is still required.
    QString encoded = value.isNull() ? QStringLiteral("") : value;
    // QUrlQuery would leave the plus as it is, so "a+b" is stored as "a%2Bb".
    encoded.replace(QLatin1Char('+'), QLatin1String("%2B"));
    query.addQueryItem(key, encoded);
}

QString GeoTileSource::number(double value, int decimals)
{
    QString written = QString::number(value, 'f', decimals);
    // Only zeros after a point may go: with three decimals 2.500 becomes 2.5 and 4.000 becomes 4,
    // but 100 written without decimals stays 100.
    if (written.contains(QLatin1Char('.'))) {
        while (written.endsWith(QLatin1Char('0')))
            written.chop(1);
        if (written.endsWith(QLatin1Char('.')))
            written.chop(1);
    }
    // A tiny negative value rounds to "-0.00" at two decimals and is trimmed to "-0".
    return written == QLatin1String("-0") ? QStringLiteral("0") : written;
}

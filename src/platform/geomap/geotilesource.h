// Copyright (c) Vistrel developers
#pragma once
#include "geomap/geotilekey.h"

#include <QMap>
#include <QString>
#include <QUrl>
#include <QVariant>

class QUrlQuery;

/// Where the picture of one tile comes from.
struct GeoTileAddress
{
    enum class Kind {
        None,    ///< the source has no picture for this tile: nothing is requested
        Offline, ///< drawn locally
        Network  ///< downloaded from `url`
    };
    Kind kind = Kind::None;
    QUrl url;
};

/// A map service's rule for the address of each tile; one per mapping manager.
class GeoTileSource
{
public:
    using Parameters = QMap<QString, QVariant>;

    virtual ~GeoTileSource();
    virtual GeoTileAddress address(const GeoTileKey &key) const = 0;

protected:
    static QString text(const Parameters &parameters, const QString &key,
                        const QString &fallback = {});
    /// The service's address: the host, and the path after a "/" when there is one. Null
    /// (with a warning naming the provider) unless it is an http or https address.
    static QUrl serviceAddress(const QString &host, const QString &path, const QString &provider);
    /// Entry `mapType` of a "|"-separated layer list; the first non-empty entry when that one
    /// is missing or empty.
    static QString layerFor(const QString &layers, int mapType);
    /// Adds a parameter, "KEY=" when the value is empty; a "+" in the value stays a plus sign
    /// (servers read a bare "+" in a query as a blank).
    static void addItem(QUrlQuery &query, const QString &key, const QString &value);
    /// A number for an address: point decimals, at most `decimals` of them, no trailing zeros.
    static QString number(double value, int decimals);
};

// Copyright (c) Vistrel developers
#include "geomap/wmstilesource.h"

#include "geomap/logging.h"
#include "geomap/webmercator.h"

#include <QStringList>
#include <QUrlQuery>

#include <cmath>

namespace {
// Turns tile keys into GetMap addresses. The constructor reads the settings once and derives the
// units, the axis order and the optional bounds from them. For each key, address() computes the
// tile's box, leaves the result unfilled when the box lies outside the bounds, and otherwise
// writes box and settings into the query. Box and bounds can be compared directly because both use
// the request's own units and axis order.
constexpr int degreeDecimals = 9; // well under a millimetre
constexpr int metreDecimals = 3;
constexpr int boundingBoxNumbers = 4;

// Version texts compare by their numbers: "1.3.0" and later write latitude first in EPSG:4326.
bool isVersionFrom130(const QString &version)
{
    // A missing or unreadable part counts as 0, so "1" is read as 1.0. Comparing numbers puts
    // "1.10" after "1.3", which comparing text would not.
    const QStringList parts = version.split(QLatin1Char('.'));
    const int major = parts.value(0).toInt();
    const int minor = parts.value(1).toInt();
    return major > 1 || (major == 1 && minor >= 3);
}
} // namespace

WmsTileSource::WmsTileSource(const QString &provider, const Parameters &parameters)
    : m_service(serviceAddress(text(parameters, QStringLiteral("Host")),
                               text(parameters, QStringLiteral("SLD")), provider))
    , m_version(text(parameters, QStringLiteral("Version"), QStringLiteral("1.1.1")))
    , m_layers(text(parameters, QStringLiteral("Layers")))
    , m_styles(text(parameters, QStringLiteral("Style")))
    , m_srs(text(parameters, QStringLiteral("SRS"), QStringLiteral("EPSG:4326")))
    , m_format(text(parameters, QStringLiteral("FORMAT"), QStringLiteral("image/png")))
    , m_exceptions(text(parameters, QStringLiteral("Exceptions"),
                        QStringLiteral("application/vnd.ogc.se_inimage")))
    , m_serviceName(text(parameters, QStringLiteral("Service"), QStringLiteral("WMS")))
{
    // Only this comparison ignores case and outer spaces; the request sends the text as it was
    // configured.
    const QString srs = m_srs.trimmed().toUpper();
    if (srs == QLatin1String("EPSG:3857") || srs == QLatin1String("EPSG:900913")) {
        m_units = Units::Metres;
    } else if (srs == QLatin1String("EPSG:4326")) {
        m_units = Units::Degrees;
        // The version changes the axis order for degrees only; boxes in metres stay x first.
        m_latitudeFirst = isVersionFrom130(m_version);
    } else {
        // m_units keeps its initial Unsupported here, which makes address() return early for every
        // tile.
        qCWarning(lcGeoTiles) << "map service" << provider << "uses the reference system" << m_srs
                              << "which this map cannot place; it draws no tiles";
    }

    // An empty text splits into one part, fails the count below and so leaves the source without
    // bounds.
    const QStringList box = text(parameters, QStringLiteral("BoundingBox")).split(QLatin1Char(','));
    if (box.size() == boundingBoxNumbers) {
        double values[boundingBoxNumbers] = {};
        bool allRead = true;
        for (int i = 0; i < boundingBoxNumbers; ++i) {
            bool ok = false;
            values[i] = box.at(i).trimmed().toDouble(&ok);
            allRead = allRead && ok && std::isfinite(values[i]);
        }
        if (allRead) {
            m_hasBounds = true;
            // Corners given in reverse are swapped, as address() relies on left <= right and top
            // <= bottom: "10,50,5,40" becomes 5 to 10 and 40 to 50.
            m_bounds =
                QRectF(QPointF(values[0], values[1]), QPointF(values[2], values[3])).normalized();
        }
    }
}

QRectF WmsTileSource::tileBox(const GeoTileKey &key) const
{
    // Being a double, this keeps the divisions below fractional: at level 2 there are 4 tiles per
    // side, and column 1 spans 0.25 to 0.5.
    const double tiles = std::exp2(key.zoom);
    const QPointF northWest(key.x / tiles, key.y / tiles);
    const QPointF southEast((key.x + 1) / tiles, (key.y + 1) / tiles);
    if (m_units == Units::Metres) {
        // Rows count southwards but metres northwards, so the low corner takes the southern edge.
        // Tile (0, 0) of level 1 runs from (-20037508.34, 0) to (0, 20037508.34).
        const QPointF low = webmercator::toMetres(QPointF(northWest.x(), southEast.y()));
        const QPointF high = webmercator::toMetres(QPointF(southEast.x(), northWest.y()));
        return QRectF(low, high);
    }
    const double west = webmercator::longitudeOf(northWest.x());
    const double east = webmercator::longitudeOf(southEast.x());
    const double south = webmercator::latitudeOf(southEast.y());
    const double north = webmercator::latitudeOf(northWest.y());
    // The x of the rectangle is the first axis, whatever it means. Tile (0, 0) of level 1 gives 0,
    // -180, 85.05, 0 here and -180, 0, 0, 85.05 below.
    if (m_latitudeFirst)
        return QRectF(QPointF(south, west), QPointF(north, east));
    return QRectF(QPointF(west, south), QPointF(east, north));
}

GeoTileAddress WmsTileSource::address(const GeoTileKey &key) const
{
    GeoTileAddress address;
    if (m_units == Units::Unsupported || m_service.isEmpty())
        return address;
    const QRectF box = tileBox(key);
    // Touching the bounding box is not lying outside it.
    if (m_hasBounds && (box.right() < m_bounds.left() || box.left() > m_bounds.right() ||
                        box.bottom() < m_bounds.top() || box.top() > m_bounds.bottom()))
        return address;

    const int decimals = m_units == Units::Metres ? metreDecimals : degreeDecimals;
    // QRectF calls its smaller y "top", so this order writes both minimums before both maximums.
    const QString bbox = QStringList{number(box.left(), decimals), number(box.top(), decimals),
                                     number(box.right(), decimals), number(box.bottom(), decimals)}
                             .join(QLatin1Char(','));
    const QString size = QString::number(webmercator::tileSize);

    QUrl url = m_service;
    // setQuery() below replaces the whole query, so it starts from the items the service address
    // already carries.
    QUrlQuery query(url);
    addItem(query, QStringLiteral("SERVICE"), m_serviceName);
    addItem(query, QStringLiteral("VERSION"), m_version);
    addItem(query, QStringLiteral("REQUEST"), QStringLiteral("GetMap"));
    addItem(query, QStringLiteral("LAYERS"), layerFor(m_layers, key.mapType));
    addItem(query, QStringLiteral("STYLES"), m_styles);
    // The key of the reference system changes with the version for metres as well as degrees.
    addItem(query, isVersionFrom130(m_version) ? QStringLiteral("CRS") : QStringLiteral("SRS"),
            m_srs);
    addItem(query, QStringLiteral("BBOX"), bbox);
    addItem(query, QStringLiteral("WIDTH"), size);
    addItem(query, QStringLiteral("HEIGHT"), size);
    addItem(query, QStringLiteral("FORMAT"), m_format);
    addItem(query, QStringLiteral("EXCEPTIONS"), m_exceptions);
    url.setQuery(query);

    address.kind = GeoTileAddress::Kind::Network;
    address.url = url;
    return address;
}

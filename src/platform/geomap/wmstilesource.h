// Copyright (c) Vistrel developers
#pragma once
#include "geomap/geotilesource.h"

#include <QRectF>

/// Tiles of a Web Map Service: one GetMap request of 256 x 256 pixels per tile, at the
/// service address "Host" + "/" + "SLD". Map type n draws entry n of the "|"-separated
/// "Layers". The box of a tile is written in the units and axis order of its reference system:
/// EPSG:3857 and EPSG:900913 in metres, EPSG:4326 in degrees (longitude first in 1.1.1,
/// latitude first from 1.3.0 on). Tiles wholly outside "BoundingBox" (four numbers in the same
/// form as the box) are not requested; nor is anything for another reference system.
class WmsTileSource : public GeoTileSource
{
public:
    WmsTileSource(const QString &provider, const Parameters &parameters);

    GeoTileAddress address(const GeoTileKey &key) const override;

private:
    enum class Units { Unsupported, Metres, Degrees };

    /// The four box numbers of a tile in request order (minimum first axis, minimum second
    /// axis, maximum first axis, maximum second axis).
    QRectF tileBox(const GeoTileKey &key) const;

    QUrl m_service;
    QString m_version;
    QString m_layers;
    QString m_styles;
    QString m_srs;
    QString m_format;
    QString m_exceptions;
    QString m_serviceName;
    Units m_units = Units::Unsupported;
    bool m_latitudeFirst = false;
    bool m_hasBounds = false;
    QRectF m_bounds; ///< in the box's own form, x the first axis
};

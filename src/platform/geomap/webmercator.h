// Copyright (c) Vistrel developers
#pragma once
#include <QGeoCoordinate>
#include <QPointF>

/// The spherical Web Mercator projection of slippy maps. "Normalised" positions run from 0 to
/// 1 over the world, x from longitude -180 eastwards and y from the northern latitude limit
/// southwards; world pixels are normalised positions times `worldSize(zoom)`.
namespace webmercator {

constexpr int tileSize = 256; ///< pixels
/// Latitudes beyond this (degrees) would lie at infinity; the square world ends here.
constexpr double maxLatitude = 85.05112877980659;
constexpr double earthRadius = 6378137.0; ///< metres, the sphere of EPSG:3857
/// Half the width of the world in EPSG:3857 metres.
constexpr double halfCircumference = 20037508.342789244;

/// The width and height of the world in pixels at a zoom level, fractional levels included.
double worldSize(double zoom);
/// Latitude clamped to the limits; an invalid coordinate gives (NaN, NaN).
QPointF project(const QGeoCoordinate &coordinate);
QPointF project(double latitude, double longitude);
/// The coordinate of a normalised position (positions outside 0..1 extrapolate).
QGeoCoordinate unproject(const QPointF &normalised);
double latitudeOf(double normalisedY);
double longitudeOf(double normalisedX);
/// Ground metres per pixel at a latitude (degrees) and zoom level.
double metresPerPixel(double latitude, double zoom);
/// A normalised position in EPSG:3857 metres (x east, y north).
QPointF toMetres(const QPointF &normalised);

} // namespace webmercator

// Copyright (c) Vistrel developers
#include "geomap/webmercator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace webmercator {

namespace {
// Converts between degrees, normalised world positions and projected metres with the spherical
// Mercator formulas, and gives pixel scales per zoom level. The functions keep no state, and the
// inverse ones undo the forward ones within the latitude limit.
constexpr double pi = 3.14159265358979323846;
constexpr double degreesPerHalfTurn = 180.0;
constexpr double degreesPerTurn = 360.0;

double radians(double degrees)
{
    return degrees * pi / degreesPerHalfTurn;
}

double degrees(double radians)
{
    return radians * degreesPerHalfTurn / pi;
}
} // namespace

double worldSize(double zoom)
{
    // Each level doubles the size: 0 gives 256, 1 gives 512, 1.5 about 724.
    return tileSize * std::exp2(zoom);
}

QPointF project(const QGeoCoordinate &coordinate)
{
    if (!coordinate.isValid()) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return QPointF(nan, nan);
    }
    return project(coordinate.latitude(), coordinate.longitude());
}

QPointF project(double latitude, double longitude)
{
    // At a pole the logarithm below would run towards infinity. Longitude is not limited: 190
    // gives x 1.028.
    const double phi = radians(std::clamp(latitude, -maxLatitude, maxLatitude));
    const double x = (longitude + degreesPerHalfTurn) / degreesPerTurn;
    // The equator gives tan(pi / 4) = 1, so y = 0.5; the northern limit gives 0.
    const double y = 0.5 - std::log(std::tan(pi / 4 + phi / 2)) / (2 * pi);
    return QPointF(x, y);
}

double latitudeOf(double normalisedY)
{
    return degrees(std::atan(std::sinh(pi * (1 - 2 * normalisedY))));
}

double longitudeOf(double normalisedX)
{
    return normalisedX * degreesPerTurn - degreesPerHalfTurn;
}

QGeoCoordinate unproject(const QPointF &normalised)
{
    return QGeoCoordinate(latitudeOf(normalised.y()), longitudeOf(normalised.x()));
}

double metresPerPixel(double latitude, double zoom)
{
    return std::cos(radians(latitude)) * 2 * halfCircumference / worldSize(zoom);
}

QPointF toMetres(const QPointF &normalised)
{
    // y changes sign because normalised y grows southwards: (0, 0) becomes (-halfCircumference,
    // halfCircumference).
    return QPointF((2 * normalised.x() - 1) * halfCircumference,
                   (1 - 2 * normalised.y()) * halfCircumference);
}

} // namespace webmercator

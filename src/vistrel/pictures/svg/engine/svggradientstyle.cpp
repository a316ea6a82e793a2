// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svggradientstyle.h"

#include "pictures/svg/engine/logging.h"
#include "pictures/svg/engine/svgnode.h"

#include <cmath>
#include <utility>

namespace vsvg {

namespace {

constexpr double percent = 100;
constexpr int radialRadius = 2;
constexpr int radialFocusX = 3;
constexpr int radialFocusY = 4;

// What SVG gives a coordinate no element of the link chain wrote, in percent (the focus takes
// the centre instead, see `coordinate`).
constexpr std::array<double, QSvgGradientStyle::coordinateCount> linearDefaults = {0, 0, 100, 0, 0};
constexpr std::array<double, QSvgGradientStyle::coordinateCount> radialDefaults = {50, 50, 50, 50,
                                                                                   50};

} // namespace

QSvgGradientStyle::QSvgGradientStyle(const QGradient &gradient)
    : m_gradient(gradient)
{
}

QBrush QSvgGradientStyle::brush(QPainter *, QSvgDrawStates &)
{
    if (!m_built)
        build();
    return m_brush;
}

void QSvgGradientStyle::setMatrix(const QTransform &matrix)
{
    m_matrix = matrix;
    m_built = false;
}

void QSvgGradientStyle::setStopLink(const QString &id, QSvgNode *node)
{
    m_stopLink = id;
    m_stopLinkNode = node;
    m_built = false;
}

void QSvgGradientStyle::setViewport(const QSizeF &viewport)
{
    m_viewport = viewport;
    m_built = false;
}

void QSvgGradientStyle::setCoordinate(int index, const QSvgGradientLength &length)
{
    m_coordinates.at(std::size_t(index)) = length;
    m_built = false;
}

void QSvgGradientStyle::setUserSpace(bool userSpace)
{
    m_userSpace = userSpace;
    m_built = false;
}

void QSvgGradientStyle::setSpread(QGradient::Spread spread)
{
    m_spread = spread;
    m_built = false;
}

void QSvgGradientStyle::resolveStops()
{
    if (m_stopLink.isEmpty() || !m_stopLinkNode)
        return;
    // Emptied before following it, so that gradients linking in a circle end.
    const QString link = std::exchange(m_stopLink, QString());
    m_built = false;
    QSvgFillStyleProperty *linked = m_stopLinkNode->findNamedFill(link);
    if (!linked) {
        qCWarning(lcSvg, "Could not resolve property : %s", qPrintable(link));
        return;
    }
    if (linked->kind() != Kind::Gradient)
        return;
    auto *source = static_cast<QSvgGradientStyle *>(linked);
    source->resolveStops();
    if (!m_stopsSet) {
        m_gradient.setStops(source->m_gradient.stops());
        m_stopsSet = source->m_stopsSet;
    }
    if (!m_matrix)
        m_matrix = source->m_matrix;
    if (!m_userSpace)
        m_userSpace = source->m_userSpace;
    if (!m_spread)
        m_spread = source->m_spread;
    // Coordinates pass only between gradients of one kind.
    if (source->m_gradient.type() == m_gradient.type()) {
        for (std::size_t i = 0; i < m_coordinates.size(); ++i) {
            if (!m_coordinates[i])
                m_coordinates[i] = source->m_coordinates[i];
        }
    }
}

double QSvgGradientStyle::coordinate(int index, bool userSpace) const
{
    const bool radial = isRadial();
    const std::optional<QSvgGradientLength> written = m_coordinates.at(std::size_t(index));
    // A focus the chain left out lies on the centre, whether the chain wrote that or not.
    if (!written && radial && (index == radialFocusX || index == radialFocusY))
        return coordinate(index - radialFocusX, userSpace);
    const QSvgGradientLength length = written.value_or(QSvgGradientLength{
        (radial ? radialDefaults : linearDefaults).at(std::size_t(index)), true});
    if (!length.percent)
        return length.value;
    if (!userSpace)
        return length.value / percent;
    // In user space a percentage is of the viewport: x of its width, y of its height, a radius
    // of its normalised diagonal.
    const QSizeF viewport = m_viewport.value_or(QSizeF());
    double base = 0;
    if (radial && index == radialRadius) {
        base = std::sqrt(
            (viewport.width() * viewport.width() + viewport.height() * viewport.height()) / 2);
    } else {
        const bool horizontal = radial ? (index == 0 || index == radialFocusX) : index % 2 == 0;
        base = horizontal ? viewport.width() : viewport.height();
    }
    return length.value / percent * base;
}

void QSvgGradientStyle::build()
{
    resolveStops();
    if (!m_stopsSet) {
        // A gradient without stops paints with transparent black.
        m_gradient.setStops({{0.0, QColor(0, 0, 0, 0)}});
        m_stopsSet = true;
    }
    bool degenerate = false;
    if (m_viewport) {
        const bool userSpace = m_userSpace.value_or(false);
        const QGradientStops stops = m_gradient.stops();
        const QGradient::InterpolationMode interpolation = m_gradient.interpolationMode();
        if (isRadial()) {
            const double radius = coordinate(radialRadius, userSpace);
            m_gradient = QRadialGradient(
                QPointF(coordinate(0, userSpace), coordinate(1, userSpace)), radius,
                QPointF(coordinate(radialFocusX, userSpace), coordinate(radialFocusY, userSpace)));
            degenerate = !(radius > 0);
        } else {
            const QPointF start(coordinate(0, userSpace), coordinate(1, userSpace));
            const QPointF end(coordinate(2, userSpace), coordinate(3, userSpace));
            m_gradient = QLinearGradient(start, end);
            degenerate = start == end;
        }
        m_gradient.setStops(stops);
        m_gradient.setInterpolationMode(interpolation);
        m_gradient.setSpread(m_spread.value_or(QGradient::PadSpread));
        // In object mode the gradientTransform works in the bounding box's units, as SVG means
        // it; the older bounding mode turned it about the user space's origin.
        m_gradient.setCoordinateMode(userSpace ? QGradient::LogicalMode : QGradient::ObjectMode);
    }
    if (degenerate) {
        // SVG paints a gradient without extent in its last stop's colour.
        m_brush = QBrush(m_gradient.stops().constLast().second);
    } else {
        m_brush = QBrush(m_gradient);
        if (m_matrix && !m_matrix->isIdentity())
            m_brush.setTransform(*m_matrix);
    }
    m_built = true;
}

} // namespace vsvg

// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgfillstyleproperty.h"

#include <QGradient>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <array>
#include <optional>

namespace vsvg {

/// A gradient coordinate as the element wrote it: a number, or a percentage (in percent).
struct QSvgGradientLength
{
    double value = 0;
    bool percent = false;
};

/// A `linearGradient` or `radialGradient` paint server. What the element leaves out (stops,
/// coordinates, units, spread, transform) it takes from the gradient its `xlink:href` names;
/// that link is resolved once, at the first use as a brush, and so is the brush.
class QSvgGradientStyle : public QSvgFillStyleProperty
{
public:
    /// Coordinates in attribute order: x1, y1, x2, y2 of a linear gradient, cx, cy, r, fx, fy
    /// of a radial one.
    static constexpr int coordinateCount = 5;

    explicit QSvgGradientStyle(const QGradient &gradient);

    Kind kind() const override { return Kind::Gradient; }
    QBrush brush(QPainter *painter, QSvgDrawStates &states) override;

    /// The gradient as read so far; asking for it to change it makes the brush be built anew.
    QGradient *qgradient()
    {
        m_built = false;
        return &m_gradient;
    }
    const QGradient *qgradient() const { return &m_gradient; }
    void setMatrix(const QTransform &matrix);
    QTransform matrix() const { return m_matrix.value_or(QTransform()); }
    /// The gradient whose attributes this one takes where it has none of its own, looked up
    /// through `node`'s document.
    void setStopLink(const QString &id, QSvgNode *node);
    QString stopLink() const { return m_stopLink; }
    void setStopsSet(bool set) { m_stopsSet = set; }
    bool stopsSet() const { return m_stopsSet; }
    /// Whether the element has stops of its own, which replace any it took from its link.
    bool hasOwnStops() const { return m_ownStops; }
    void setOwnStops() { m_ownStops = m_stopsSet = true; }
    /// Follows the link once: stops, coordinates, units, spread and transform the element did
    /// not write come from the linked gradient.
    void resolveStops();

    /// The reader's geometry: from now on the brush takes its coordinates from the written ones
    /// (defaults where none), percentages of user-space coordinates measured on `viewport`
    /// (user units).
    void setViewport(const QSizeF &viewport);
    void setCoordinate(int index, const QSvgGradientLength &length);
    void setUserSpace(bool userSpace);
    void setSpread(QGradient::Spread spread);

private:
    void build();
    bool isRadial() const { return m_gradient.type() == QGradient::RadialGradient; }
    /// A written or inherited coordinate in the units of the gradient's coordinate mode.
    double coordinate(int index, bool userSpace) const;

    QGradient m_gradient;
    QBrush m_brush;
    std::optional<QTransform> m_matrix;
    std::array<std::optional<QSvgGradientLength>, coordinateCount> m_coordinates;
    std::optional<bool> m_userSpace;
    std::optional<QGradient::Spread> m_spread;
    std::optional<QSizeF> m_viewport;
    QSvgNode *m_stopLinkNode = nullptr;
    QString m_stopLink;
    bool m_stopsSet = false;
    bool m_ownStops = false;
    bool m_built = false;
};

} // namespace vsvg

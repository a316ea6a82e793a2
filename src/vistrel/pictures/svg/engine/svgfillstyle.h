// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgpaintstyle.h"

#include <optional>

namespace vsvg {

/// The fill of an element: brush or paint server, fill rule and fill opacity, each applied only
/// when the element set it. The picture evaluation changes the brush for live colours.
class QSvgFillStyle : public QSvgPaintStyle
{
public:
    Kind kind() const override { return Kind::Fill; }
    void apply(QPainter *painter, const QSvgNode *node, QSvgDrawStates &states) override;
    void revert(QPainter *painter, QSvgDrawStates &states) override;

    void setFillRule(Qt::FillRule rule) { m_fillRule = rule; }
    void setFillOpacity(double opacity) { m_fillOpacity = opacity; }
    void setBrush(const QBrush &brush) { setPaint(brush); }

    QBrush qbrush() const { return plainPaint(); }
    Qt::FillRule fillRule() const { return m_fillRule.value_or(Qt::WindingFill); }
    double fillOpacity() const { return m_fillOpacity.value_or(1.0); }
    bool isFillSet() const { return isPaintSet(); }
    bool isFillRuleSet() const { return m_fillRule.has_value(); }
    bool isFillOpacitySet() const { return m_fillOpacity.has_value(); }

private:
    std::optional<Qt::FillRule> m_fillRule; ///< set by the element
    std::optional<double> m_fillOpacity;    ///< set by the element
    QBrush m_oldFill;
    Qt::FillRule m_oldFillRule = Qt::WindingFill;
    double m_oldFillOpacity = 1.0;
};

} // namespace vsvg

// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgpaintstyle.h"

#include <QPen>

#include <optional>
#include <QVector>

namespace vsvg {

/// The stroke of an element: brush or paint server, width, dashes, caps, joins, opacity and
/// non-scaling stroke, each applied only when the element set it. Inherited dashes keep their
/// length in user units when the width changes.
class QSvgStrokeStyle : public QSvgPaintStyle
{
public:
    QSvgStrokeStyle();
    Kind kind() const override { return Kind::Stroke; }
    void apply(QPainter *painter, const QSvgNode *node, QSvgDrawStates &states) override;
    void revert(QPainter *painter, QSvgDrawStates &states) override;

    /// A plain brush for the outline; forgets any paint server.
    void setStroke(const QBrush &brush) { setPaint(brush); }
    void setWidth(double width);
    /// Lengths in user units; stored in pen widths when this property sets a width.
    void setDashArray(const QVector<double> &dashes);
    void setDashArrayNone();
    void setDashOffset(double offset) { m_dashOffset = offset; }
    void setLineCap(Qt::PenCapStyle cap);
    void setLineJoin(Qt::PenJoinStyle join);
    void setMiterLimit(double limit);
    void setOpacity(double opacity) { m_strokeOpacity = opacity; }
    void setVectorEffect(bool nonScalingStroke) { m_vectorEffect = nonScalingStroke; }

    /// The outline as set, with the plain brush.
    QPen qpen() const;
    double strokeOpacity() const { return m_strokeOpacity.value_or(1.0); }
    double dashOffset() const { return m_dashOffset.value_or(0); }
    bool isStrokeSet() const { return isPaintSet(); }
    bool isWidthSet() const { return m_widthSet; }
    bool isDashArraySet() const { return m_dashArraySet; }
    bool isDashOffsetSet() const { return m_dashOffset.has_value(); }

private:
    QPen m_stroke;
    std::optional<double> m_strokeOpacity; ///< set by the element
    std::optional<double> m_dashOffset;    ///< set by the element
    std::optional<bool> m_vectorEffect;    ///< set by the element
    QPen m_oldStroke;
    double m_oldStrokeOpacity = 0;
    double m_oldDashOffset = 0;
    bool m_oldVectorEffect = false;
    bool m_dashArraySet = false;
    bool m_lineCapSet = false;
    bool m_lineJoinSet = false;
    bool m_miterLimitSet = false;
    bool m_widthSet = false;
};

} // namespace vsvg

// Copyright (c) Vistrel developers
#pragma once
#include <Qt>

namespace vsvg {

class QSvgFont;

/// The drawing state that style properties change around a node's painting, besides the
/// QPainter's own: the document makes one and passes it through every draw.
struct QSvgDrawStates
{
    double fillOpacity = 1.0;
    double strokeOpacity = 1.0;
    QSvgFont *svgFont = nullptr;                   ///< not owned
    Qt::Alignment textAnchor = Qt::AlignLeft;
    int fontWeight = 400;                          ///< CSS weight, 100 to 900
    Qt::FillRule fillRule = Qt::WindingFill;
    double strokeDashOffset = 0;                   ///< user units
    bool vectorEffect = false;                     ///< non-scaling stroke: the pen is cosmetic
};

} // namespace vsvg

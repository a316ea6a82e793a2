// Copyright (c) Vistrel developers
#pragma once
#include <QColor>
#include <Qt>

namespace vsvg {

class QSvgFont;
class QSvgNode;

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
    /// Inside a `use`: the node it draws (not owned) and the colour "currentColor" takes there
    /// where the used element sets none itself.
    const QSvgNode *useRoot = nullptr;
    QColor useColor;
};

/// What "currentColor" read as `read`, the colour of `origin` (null: the picture's default),
/// paints now: inside a `use`, a colour set outside the used element gives way to the use's.
QColor currentColorAt(const QColor &read, const QSvgNode *origin, const QSvgDrawStates &states);

} // namespace vsvg

// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgdrawstates.h"

#include <QPainter>

namespace vsvg {

/// The two passes of a shape: the fill without a pen at the fill opacity, then the outline
/// without a brush at the stroke opacity. A pen of width 0 draws no outline, not even a
/// hairline. `draw` paints the shape with the painter as it is set.
template<typename Draw>
void fillAndStroke(QPainter *painter, const QSvgDrawStates &states, Draw draw)
{
    const double opacity = painter->opacity();
    // At one opacity for both, a single call with pen and brush paints the same two passes,
    // fill first, at half the cost of the state changes and calls.
    if (states.fillOpacity == states.strokeOpacity && painter->pen().widthF() != 0) {
        painter->setOpacity(opacity * states.fillOpacity);
        draw();
        painter->setOpacity(opacity);
        return;
    }
    const QBrush brush = painter->brush();
    const QPen pen = painter->pen();

    painter->setPen(Qt::NoPen);
    painter->setOpacity(opacity * states.fillOpacity);
    draw();
    painter->setPen(pen);
    if (pen.widthF() != 0) {
        painter->setOpacity(opacity * states.strokeOpacity);
        painter->setBrush(Qt::NoBrush);
        draw();
        painter->setBrush(brush);
    }
    painter->setOpacity(opacity);
}

} // namespace vsvg

// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgfillstyle.h"

#include "pictures/svg/engine/svgdrawstates.h"

#include <QPainter>

namespace vsvg {

// Puts the fill parts the element set into the painter and the drawing states, and later restores
// the earlier values. These are saved in the object itself, so each apply needs its revert before
// the next apply.
void QSvgFillStyle::apply(QPainter *painter, const QSvgNode *, QSvgDrawStates &states)
{
    m_oldFill = painter->brush();
    m_oldFillRule = states.fillRule;
    m_oldFillOpacity = states.fillOpacity;
    if (m_fillRule)
        states.fillRule = *m_fillRule;
    if (isPaintSet())
        painter->setBrush(paintBrush(painter, states));
    if (m_fillOpacity)
        states.fillOpacity = *m_fillOpacity;
}

void QSvgFillStyle::revert(QPainter *painter, QSvgDrawStates &states)
{
    if (m_fillOpacity)
        states.fillOpacity = m_oldFillOpacity;
    // Same test as in apply, so whether a paint is set must not change in between.
    if (isPaintSet())
        painter->setBrush(m_oldFill);
    if (m_fillRule)
        states.fillRule = m_oldFillRule;
}

} // namespace vsvg

// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgfillstyle.h"

#include "pictures/svg/engine/svgdrawstates.h"

#include <QPainter>

namespace vsvg {

void QSvgFillStyle::apply(QPainter *painter, const QSvgNode *, QSvgDrawStates &states)
{
    m_oldFill = painter->brush();
    m_oldFillRule = states.fillRule;
    m_oldFillOpacity = states.fillOpacity;
    if (m_fillRuleSet)
        states.fillRule = m_fillRule;
    if (m_fillSet)
        painter->setBrush(m_paintServer ? m_paintServer->brush(painter, states) : m_fill);
    if (m_fillOpacitySet)
        states.fillOpacity = m_fillOpacity;
}

void QSvgFillStyle::revert(QPainter *painter, QSvgDrawStates &states)
{
    if (m_fillOpacitySet)
        states.fillOpacity = m_oldFillOpacity;
    if (m_fillSet)
        painter->setBrush(m_oldFill);
    if (m_fillRuleSet)
        states.fillRule = m_oldFillRule;
}

void QSvgFillStyle::setFillRule(Qt::FillRule rule)
{
    m_fillRule = rule;
    m_fillRuleSet = true;
}

void QSvgFillStyle::setFillOpacity(double opacity)
{
    m_fillOpacity = opacity;
    m_fillOpacitySet = true;
}

void QSvgFillStyle::setPaintServer(QSvgFillStyleProperty *server)
{
    m_paintServer = server;
    m_fillSet = true;
}

void QSvgFillStyle::setBrush(const QBrush &brush)
{
    m_fill = brush;
    m_paintServer = nullptr;
    m_fillSet = true;
}

} // namespace vsvg

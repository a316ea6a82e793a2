// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svguse.h"

#include "pictures/svg/engine/opacitylayer.h"
#include "pictures/svg/engine/svgdrawstates.h"

#include <QPainter>

namespace vsvg {

QSvgUse::QSvgUse(const QPointF &start, QSvgNode *parent, QSvgNode *link)
    : QSvgNode(parent)
    , m_link(link)
    , m_start(start)
{
    Q_ASSERT(link);
    for (const QSvgNode *ancestor = parent; ancestor; ancestor = ancestor->parent()) {
        if (ancestor == link)
            m_circular = true;
    }
}

void QSvgUse::draw(QPainter *painter, QSvgDrawStates &states)
{
    if (m_circular || !m_link)
        return;
    const bool layered = OpacityLayer::isNeeded(*this, m_link, false);
    const QRectF reach = layered ? layerReach(painter, states) : QRectF();
    applyStyleSet(painter, states);
    const QTransform unmoved = painter->worldTransform();
    if (!m_start.isNull())
        painter->translate(m_start);
    const QSvgNode *outerRoot = states.useRoot;
    const QColor outerColor = states.useColor;
    // A use inside a used element takes the outer use's colour unless one of its own lies
    // between.
    states.useColor = currentColorAt(m_color, m_colorOrigin, states);
    states.useRoot = m_link;
    const auto drawLink = [&](QPainter *target) {
        m_link->draw(target, states);
        // The referenced node may be drawn by other uses too; its area now is this use's.
        m_covered = m_link->coveredDeviceRect();
    };
    if (layered)
        OpacityLayer::draw(painter, *this, reach, drawLink);
    else
        drawLink(painter);
    states.useRoot = outerRoot;
    states.useColor = outerColor;
    painter->setWorldTransform(unmoved);
    revertStyleSet(painter, states);
}

QRectF QSvgUse::bounds(QPainter *painter, QSvgDrawStates &states) const
{
    if (m_circular || !m_link)
        return {};
    const QTransform unmoved = painter->worldTransform();
    painter->translate(m_start);
    const QRectF result = m_link->mappedBounds(painter, states);
    painter->setWorldTransform(unmoved);
    return result;
}

} // namespace vsvg

// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svguse.h"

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
    applyStyleSet(painter, states);
    const QTransform unmoved = painter->worldTransform();
    if (!m_start.isNull())
        painter->translate(m_start);
    m_link->draw(painter, states);
    // The referenced node may be drawn by other uses too; its area now is this use's.
    m_covered = m_link->coveredDeviceRect();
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

// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgnode.h"

#include <QPaintEngine>
#include <QPainter>

namespace vsvg {

/// The live effects around a shape's painting, in their fixed order: the fill-level clip
/// where the shape lies unmoved, then the move (the shape rotates itself after that). The
/// destructor gives the painter back its clip and world transform exactly.
class ShapeEffects
{
public:
    ShapeEffects(QPainter *painter, const QRectF &fillReference, double fillFraction,
                 int fillDirection)
        : m_painter(painter)
        , m_unmoved(painter->worldTransform())
        , m_clipped(fillFraction < 1)
        , m_saved(m_clipped && (painter->hasClipping() ||
                                painter->paintEngine()->type() != QPaintEngine::Raster))
    {
        if (!m_clipped)
            return;
        // A clip the caller set (a clip path of a group) is saved and restored. On the screen
        // without one, switching the clip off afterwards costs far less than restoring the
        // whole state; printers and recordings keep the plain save and restore.
        if (m_saved)
            painter->save();
        painter->setClipRect(QSvgNode::fillLevelRect(fillReference, fillFraction, fillDirection),
                             Qt::IntersectClip);
    }
    ShapeEffects(const ShapeEffects &) = delete;
    ShapeEffects &operator=(const ShapeEffects &) = delete;
    ~ShapeEffects()
    {
        if (m_saved) {
            m_painter->restore();
            return;
        }
        if (m_clipped)
            m_painter->setClipping(false);
        if (m_moved)
            m_painter->setWorldTransform(m_unmoved);
    }

    void move(const QSvgNode &node, const QRectF &moveReference)
    {
        if (!node.isMoveSet())
            return;
        const QPointF offset = node.moveOffset(moveReference);
        if (offset.isNull())
            return;
        m_painter->translate(offset);
        m_moved = true;
    }

private:
    QPainter *m_painter;
    QTransform m_unmoved;
    bool m_clipped;
    bool m_saved;
    bool m_moved = false;
};

} // namespace vsvg

// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgg.h"

#include "pictures/svg/engine/opacitylayer.h"
#include "pictures/svg/engine/svgtransformstyle.h"

#include <QPainter>

namespace vsvg {

// Draws a group: its style is applied, the visible children are drawn in order, through an opacity
// layer when one is needed, and the style is reverted. The same pass gathers the children's areas
// for a group with actions or a tooltip, so `contains` answers from the latest paint.
void QSvgG::draw(QPainter *painter, QSvgDrawStates &states)
{
    const bool layered = needsOpacityLayer();
    // The move's reference and the layer's reach are measured before this group's style is
    // applied.
    const QRectF moveReference = isMoveSet() ? cachedMappedBounds(painter, states) : QRectF();
    const QRectF reach = layered ? layerReach(painter, states) : QRectF();
    applyStyleSet(painter, states);
    const QTransform unmoved = painter->worldTransform();
    const QPointF offset = isMoveSet() ? moveOffset(moveReference) : QPointF();
    if (!offset.isNull())
        painter->translate(offset);

    const bool recordsArea = hasActions() || hasTooltip();
    const auto drawChildren = [&](QPainter *target) {
        QRectF painted;
        QRectF local;
        for (QSvgNode *child : children()) {
            if (!child->isVisible() || child->displayMode() == DisplayMode::None)
                continue;
            child->draw(target, states);
            // Text and nested groups are drawn but add nothing to the recorded areas.
            if (!recordsArea || child->kind() == Kind::Text || child->kind() == Kind::Group)
                continue;
            QRectF childLocal = child->localRect();
            if (auto *transform = static_cast<QSvgTransformStyle *>(
                    child->findProperty(QSvgStyleProperty::Kind::Transform)))
                childLocal = transform->transform().mapRect(childLocal);
            local |= childLocal;
            painted |= child->mappedBounds(target, states);
        }
        // Stored even when no area is recorded; both rectangles are then empty and `contains`
        // finds nothing.
        m_paintedRect = painted;
        m_localRect = local;
    };
    if (layered)
        OpacityLayer::draw(painter, *this, reach, drawChildren);
    else
        drawChildren(painter);

    // The move came after the style, so it is taken back first, before `revertStyleSet`.
    if (!offset.isNull())
        painter->setWorldTransform(unmoved);
    revertStyleSet(painter, states);
}

bool QSvgG::contains(const QPoint &devicePoint) const
{
    return m_paintedRect.contains(devicePoint);
}

} // namespace vsvg

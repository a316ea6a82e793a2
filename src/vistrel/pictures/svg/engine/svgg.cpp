// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgg.h"

#include "pictures/svg/engine/svgtransformstyle.h"

#include <QPainter>

namespace vsvg {

void QSvgG::draw(QPainter *painter, QSvgDrawStates &states)
{
    // The move's reference is measured before this group's style is applied.
    const QRectF moveReference = isMoveSet() ? cachedMappedBounds(painter, states) : QRectF();
    applyStyleSet(painter, states);
    const QTransform unmoved = painter->worldTransform();
    const QPointF offset = isMoveSet() ? moveOffset(moveReference) : QPointF();
    if (!offset.isNull())
        painter->translate(offset);

    const bool recordsArea = hasActions() || hasTooltip();
    QRectF painted;
    QRectF local;
    for (QSvgNode *child : children()) {
        if (!child->isVisible() || child->displayMode() == DisplayMode::None)
            continue;
        child->draw(painter, states);
        if (!recordsArea || child->kind() == Kind::Text || child->kind() == Kind::Group)
            continue;
        QRectF childLocal = child->localRect();
        if (auto *transform = static_cast<QSvgTransformStyle *>(
                child->findProperty(QSvgStyleProperty::Kind::Transform)))
            childLocal = transform->transform().mapRect(childLocal);
        local |= childLocal;
        painted |= child->mappedBounds(painter, states);
    }
    m_paintedRect = painted;
    m_localRect = local;

    if (!offset.isNull())
        painter->setWorldTransform(unmoved);
    revertStyleSet(painter, states);
}

bool QSvgG::contains(const QPoint &devicePoint) const
{
    return m_paintedRect.contains(devicePoint);
}

} // namespace vsvg

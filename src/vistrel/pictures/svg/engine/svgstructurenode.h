// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgnode.h"

#include <QList>

namespace vsvg {

/// A node that owns children in document order: the document, groups, `defs` and `switch`.
class QSvgStructureNode : public QSvgNode
{
public:
    explicit QSvgStructureNode(QSvgNode *parent);
    ~QSvgStructureNode() override;

    QRectF bounds(QPainter *painter, QSvgDrawStates &states) const override;
    bool contains(const QPoint &) const override { return false; }
    QRectF paintedRect() const override { return {}; }
    QRectF localRect() const override { return {}; }
    /// The union of the children's covered areas.
    QRectF coveredDeviceRect() const override;

    /// Takes ownership of `child`; a non-empty id names it in the document.
    void appendChild(QSvgNode *child, const QString &id);
    QSvgNode *findNamedNode(const QString &id) const;
    /// The child before `child`; null for the first, the last child for a stranger.
    QSvgNode *childBefore(const QSvgNode *child) const;
    const QList<QSvgNode *> &children() const { return m_children; }

    /// Whether the node's opacity must apply to the children it draws as a whole, through an
    /// opacity layer.
    bool needsOpacityLayer() const;

protected:
    /// Draws the visible children whose display is not none, in order.
    void drawChildren(QPainter *painter, QSvgDrawStates &states) const;
    /// Applies the node's style, draws the children as drawChildren does, through an opacity
    /// layer when the node's opacity must apply to them as a whole, and reverts the style.
    void drawStyledChildren(QPainter *painter, QSvgDrawStates &states);

private:
    QList<QSvgNode *> m_children;
};

} // namespace vsvg

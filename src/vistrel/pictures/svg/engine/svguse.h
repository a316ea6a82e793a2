// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgnode.h"

namespace vsvg {

/// A `use`: draws the node it references, offset by its start point.
class QSvgUse : public QSvgNode
{
public:
    /// `link` is not owned and must not be null.
    QSvgUse(const QPointF &start, QSvgNode *parent, QSvgNode *link);

    void draw(QPainter *painter, QSvgDrawStates &states) override;
    Kind kind() const override { return Kind::Use; }
    QRectF bounds(QPainter *painter, QSvgDrawStates &states) const override;
    bool contains(const QPoint &) const override { return false; }
    QRectF paintedRect() const override { return {}; }
    QRectF localRect() const override { return {}; }
    QRectF coveredDeviceRect() const override { return m_covered; }
    QSvgNode *link() const { return m_link; }
    /// The colour the use was read under and the node that set it (null: the default); it
    /// passes to "currentColor" in what the use draws.
    void setColor(const QColor &color, const QSvgNode *origin)
    {
        m_color = color;
        m_colorOrigin = origin;
    }
    QPointF start() const { return m_start; }
    /// A use inside the node it references would draw itself for ever; it draws nothing.
    bool isCircular() const { return m_circular; }

private:
    QSvgNode *m_link;
    QPointF m_start;
    bool m_circular = false;
    QRectF m_covered;
    QColor m_color{0, 0, 0};
    const QSvgNode *m_colorOrigin = nullptr;
};

} // namespace vsvg

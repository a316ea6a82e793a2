// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgstructurenode.h"

namespace vsvg {

/// A `g` group. A group with actions or a tooltip records the area of its children at every
/// paint and answers hit tests for it.
class QSvgG : public QSvgStructureNode
{
public:
    explicit QSvgG(QSvgNode *parent) : QSvgStructureNode(parent) {}

    void draw(QPainter *painter, QSvgDrawStates &states) override;
    Kind kind() const override { return Kind::Group; }
    bool contains(const QPoint &devicePoint) const override;
    QRectF paintedRect() const override { return m_paintedRect; }
    QRectF localRect() const override { return m_localRect; }

private:
    QRectF m_paintedRect;                          // device pixels
    QRectF m_localRect;                            // user coordinates
};

} // namespace vsvg

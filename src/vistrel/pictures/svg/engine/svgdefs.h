// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgstructurenode.h"

namespace vsvg {

/// `defs`: children that are only referenced (gradients, `use` targets); never drawn.
class QSvgDefs : public QSvgStructureNode
{
public:
    explicit QSvgDefs(QSvgNode *parent) : QSvgStructureNode(parent) {}
    void draw(QPainter *, QSvgDrawStates &) override {}
    Kind kind() const override { return Kind::Defs; }
    QRectF coveredDeviceRect() const override { return {}; }
};

} // namespace vsvg

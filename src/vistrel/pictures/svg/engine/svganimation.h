// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgnode.h"

namespace vsvg {

/// A node that draws nothing; style-sheet matching uses one to carry an id and a class.
class QSvgAnimation : public QSvgNode
{
public:
    explicit QSvgAnimation(QSvgNode *parent = nullptr) : QSvgNode(parent) {}
    void draw(QPainter *, QSvgDrawStates &) override {}
    Kind kind() const override { return Kind::Animation; }
    bool contains(const QPoint &) const override { return false; }
    QRectF paintedRect() const override { return {}; }
    QRectF localRect() const override { return {}; }
};

} // namespace vsvg

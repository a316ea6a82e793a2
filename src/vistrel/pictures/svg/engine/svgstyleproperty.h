// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgrefcounted.h"

class QPainter;

namespace vsvg {

class QSvgNode;
struct QSvgDrawStates;

/// A painting attribute shared by nodes: applied to the painter and the draw states before its
/// node paints and reverted after, restoring exactly what it changed.
class QSvgStyleProperty : public QSvgRefCounted
{
public:
    /// The numbers are fixed: they order a node's style slots. Nothing creates quality or
    /// viewport-fill properties; their slots keep their places.
    enum class Kind {
        Quality = 0,
        Fill,
        ViewportFill,
        Font,
        Stroke,
        SolidColor,
        Gradient,
        Transform,
        AnimateTransform,
        AnimateColor,
        Opacity,
        CompOp,
    };

    virtual void apply(QPainter *painter, const QSvgNode *node, QSvgDrawStates &states) = 0;
    virtual void revert(QPainter *painter, QSvgDrawStates &states) = 0;
    virtual Kind kind() const = 0;
};

} // namespace vsvg

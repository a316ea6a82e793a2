// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgfillableshape.h"

namespace vsvg {

/// An `ellipse`, inscribed in its rectangle; shows a fill level, moves and rotates.
class QSvgEllipse : public QSvgFillableShape
{
public:
    QSvgEllipse(QSvgNode *parent, const QRectF &rect);

    void draw(QPainter *painter, QSvgDrawStates &states) override;
    Kind kind() const override { return Kind::Ellipse; }
    QRectF bounds(QPainter *painter, QSvgDrawStates &states) const override;
    bool contains(const QPoint &devicePoint) const override;
    QRectF paintedRect() const override { return {}; }

    QRectF rect() const { return reference(); }
};

} // namespace vsvg

// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgfillableshape.h"

namespace vsvg {

/// A `rect`, with corner radii in percent of its half sides; shows a fill level, moves and
/// rotates. Hit tests answer for its whole, unrotated rectangle.
class QSvgRect : public QSvgFillableShape
{
public:
    QSvgRect(QSvgNode *parent, const QRectF &rect, int rx = 0, int ry = 0);

    void draw(QPainter *painter, QSvgDrawStates &states) override;
    Kind kind() const override { return Kind::Rect; }
    QRectF bounds(QPainter *painter, QSvgDrawStates &states) const override;
    bool contains(const QPoint &devicePoint) const override;
    QRectF paintedRect() const override;

    QRectF rect() const { return reference(); }
    int rx() const { return m_rx; }
    int ry() const { return m_ry; }

private:
    int m_rx;
    int m_ry;
};

} // namespace vsvg

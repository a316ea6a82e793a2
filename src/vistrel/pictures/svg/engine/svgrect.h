// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgnode.h"

namespace vsvg {

/// A `rect`, with corner radii in percent of its half sides; shows a fill level, moves and
/// rotates. Hit tests answer for its whole, unrotated rectangle.
class QSvgRect : public QSvgNode
{
public:
    QSvgRect(QSvgNode *parent, const QRectF &rect, int rx = 0, int ry = 0);

    void draw(QPainter *painter, QSvgDrawStates &states) override;
    Kind kind() const override { return Kind::Rect; }
    QRectF bounds(QPainter *painter, QSvgDrawStates &states) const override;
    bool contains(const QPoint &devicePoint) const override;
    QRectF paintedRect() const override;
    QRectF localRect() const override { return m_rect; }

    void setFillLevel(double fraction, int direction);
    double fillFraction() const { return m_fillFraction; }
    int fillDirection() const { return m_fillDirection; }
    QRectF rect() const { return m_rect; }
    int rx() const { return m_rx; }
    int ry() const { return m_ry; }

private:
    QRectF m_rect;
    int m_rx;
    int m_ry;
    double m_fillFraction = 1.0;
    int m_fillDirection = BottomUp;
};

} // namespace vsvg

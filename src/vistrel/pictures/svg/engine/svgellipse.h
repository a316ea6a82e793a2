// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgnode.h"

namespace vsvg {

/// An `ellipse`, inscribed in its rectangle; shows a fill level, moves and rotates.
class QSvgEllipse : public QSvgNode
{
public:
    QSvgEllipse(QSvgNode *parent, const QRectF &rect);

    void draw(QPainter *painter, QSvgDrawStates &states) override;
    Kind kind() const override { return Kind::Ellipse; }
    QRectF bounds(QPainter *painter, QSvgDrawStates &states) const override;
    bool contains(const QPoint &devicePoint) const override;
    QRectF paintedRect() const override { return {}; }
    QRectF localRect() const override { return m_rect; }

    /// Fraction 0 to 1 shown, in one of the FillDirection directions.
    void setFillLevel(double fraction, int direction);
    double fillFraction() const { return m_fillFraction; }
    int fillDirection() const { return m_fillDirection; }
    QRectF rect() const { return m_rect; }

private:
    QRectF m_rect;
    double m_fillFraction = 1.0;
    int m_fillDirection = BottomUp;
};

} // namespace vsvg

// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/shapeeffects.h"
#include "pictures/svg/engine/svgfillandstroke.h"
#include "pictures/svg/engine/svgnode.h"

namespace vsvg {

/// A closed shape that shows a fill level, moves and rotates, all measured on its reference
/// rectangle (its own rectangle, or the bounds of its outline).
class QSvgFillableShape : public QSvgNode
{
public:
    QRectF localRect() const override { return m_reference; }

    /// Fraction 0 to 1 shown, in one of the FillDirection directions.
    void setFillLevel(double fraction, int direction)
    {
        m_fillFraction = fraction;
        m_fillDirection = direction;
    }
    double fillFraction() const { return m_fillFraction; }
    int fillDirection() const { return m_fillDirection; }

protected:
    QSvgFillableShape(QSvgNode *parent, const QRectF &reference)
        : QSvgNode(parent)
        , m_reference(reference)
    {
    }

    const QRectF &reference() const { return m_reference; }

    /// Fills and strokes the shape inside its live effects, in their fixed order: the fill-level
    /// clip, the move, the rotation about the reference's centre. `drawShape` paints the shape
    /// with the painter as it is set. Wrapped in the node's style set by the caller.
    template<typename DrawShape>
    void drawWithEffects(QPainter *painter, const QSvgDrawStates &states, DrawShape drawShape)
    {
        ShapeEffects effects(painter, m_reference, m_fillFraction, m_fillDirection);
        effects.move(*this, m_reference);
        beginRotation(painter, m_reference.center());
        fillAndStroke(painter, states, drawShape);
        endRotation(painter);
        recordPaint(painter, m_reference, m_reference.center(), true);
    }

private:
    QRectF m_reference;
    double m_fillFraction = 1.0;
    int m_fillDirection = BottomUp;
};

} // namespace vsvg

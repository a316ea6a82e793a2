// Copyright (c) Vistrel developers
#pragma once
#include "trend/plotitem.h"

class QPainter;
class QRect;

/// A hover box of the plot area: a framed text with a pointer triangle towards the point it
/// describes, laid out from an anchor beside the pointer and kept inside the plot.
class ValueBox : public PlotItem
{
public:
    /// The box points at `point`; the next text is laid out from beside it.
    void setPosition(const QPointF &point);
    /// Lays the text out from the anchor.
    void setText(const QString &text);
    /// Draws the box when it is visible; moves the anchor into `rect` for the next layout.
    void draw(QPainter *painter, const QRect &rect);

    QPointF anchor;
    bool visible = false;
};

// Copyright (c) Vistrel developers
#pragma once
#include "trend/plotitem.h"

#include <QColor>
#include <QDateTime>

class QPainter;
class QRect;

/// A measuring ruler of the plot area: a vertical line with a triangle at either end and its
/// time as a label above the plot. Until it is dragged it snaps to the left or the right edge.
class PlotRuler : public PlotItem
{
public:
    PlotRuler(const QColor &color, int penStyle, bool snapLeft, bool snapRight);

    /// The rectangle the ruler lives in; a snapping ruler moves to its edge.
    void setPlotRect(const QRectF &rect);
    /// Moves the ruler there when the rectangle holds the point (edges included); it no longer
    /// snaps.
    void setPosition(const QPointF &point);
    void draw(QPainter *painter, const QRect &rect);
    QDateTime time() const { return m_time; }
    void setTime(const QDateTime &time) { m_time = time; }

    QRectF plotRect;
    QColor color;
    int penStyle = 0; ///< a Qt::PenStyle
    bool snapLeft = false;
    bool snapRight = false;
    int labelRow = 0; ///< 0: the label stands right above the plot; 1: a text line higher

private:
    QDateTime m_time;
};

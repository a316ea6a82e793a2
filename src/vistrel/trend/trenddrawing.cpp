// Copyright (c) Vistrel developers
// Drawing a trend curve.
#include "trend/trend.h"

#include <QPainter>

namespace {
constexpr double dotRadius = 2.0;
}

void Trend::drawCurve(QPainter *painter)
{
    // The curve itself is drawn by the plot area's painting, which reduces a large curve to its
    // pixel width; a bare record draws nothing.
    Q_UNUSED(painter)
}

void Trend::drawValidationMarks(QPainter *painter, const QRect &strip)
{
    Q_UNUSED(painter)
    Q_UNUSED(strip)
}

void Trend::drawDataPoint(QPainter *painter, const QPointF &point)
{
    painter->setPen(m_color);
    painter->setBrush(QBrush(m_color, Qt::SolidPattern));
    painter->drawEllipse(
        QRectF(point.x() - dotRadius, point.y() - dotRadius, 2 * dotRadius, 2 * dotRadius));
}

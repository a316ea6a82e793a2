// Copyright (c) Vistrel developers
#include "trend/valuebox.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr double anchorRight = 10.0; // from the pointer to the box's corner
constexpr double anchorUp = 50.0;
constexpr int layoutSide = 150;
constexpr double padding = 5.0;
constexpr double cornerRadius = 5.0;
constexpr double near = 10.0; // the triangle's base, from the corner side
constexpr double far = 20.0;
} // namespace

// Call this before setText, which lays the text out from the anchor set here. A point at (100,
// 200) puts the anchor at (110, 150), above and to the right of it.
void ValueBox::setPosition(const QPointF &point)
{
    position = point;
    anchor = QPointF(point.x() + anchorRight, point.y() - anchorUp);
}

void ValueBox::setText(const QString &value)
{
    text = value;
    // The square gives the layout its origin and is no limit on the text: no wrapping flag is
    // passed, so a long line yields wider bounds.
    const QRect bounds = QFontMetrics(font).boundingRect(
        QRect(int(anchor.x()), int(anchor.y()), layoutSide, layoutSide), Qt::AlignLeft, value);
    // The frame starts at the bounds and the text is shifted into it, so a text of 60 by 14 gets a
    // frame of 70 by 24.
    textRect = QRectF(bounds).translated(padding, padding);
    frameRect = QRectF(bounds.left(), bounds.top(), bounds.width() + 2 * padding,
                       bounds.height() + 2 * padding);
}

void ValueBox::draw(QPainter *painter, const QRect &rect)
{
    if (!visible)
        return;
    if (anchor.y() <= rect.top())
        anchor.setY(rect.top() + 1);
    // This test comes after the one for the top edge, so the bottom edge wins when the text is too
    // tall for both.
    if (textRect.height() + anchor.y() >= rect.bottom())
        anchor.setY(rect.bottom() - textRect.height() - 1);
    if (textRect.width() + anchor.x() >= rect.right())
        anchor.setX(anchor.x() - textRect.width() - 1);

    // The triangle sits on the edge that faces the pointer, its base 10 to 20 pixels from the
    // nearest corner; off a corner, on the top or bottom edge when the pointer lies at least as
    // far away up or down as sideways.
    const double bx = frameRect.x();
    const double by = frameRect.y();
    const double bw = frameRect.width();
    const double bh = frameRect.height();
    const double px = position.x();
    const double py = position.y();
    // These flags are kept as 0 or 1 because the sums below multiply by them to switch each offset
    // on or off.
    const int left = px <= bx;
    const int leftHalf = px > bx && px <= bx + bw / 2;
    const int rightHalf = px > bx + bw / 2 && px <= bx + bw;
    const int right = px > bx + bw;
    const int above = py <= by;
    const int upperHalf = py > by && py <= by + bh / 2;
    const int lowerHalf = py > by + bh / 2 && py <= by + bh;
    const int below = py > by + bh;
    const double cornerX = (rightHalf || right) ? bx + bw : bx;
    const double cornerY = (lowerHalf || below) ? by + bh : by;
    const int corner = (above || below) && (left || right);
    const int vertical = std::fabs(px - cornerX) <= std::fabs(py - cornerY);
    const int horizontal = !vertical;
    // For a frame from (110, 150) to (180, 190) and a pointer at (100, 200), the nearest corner is
    // (110, 190). Both distances are 10, so vertical is 1, and the base runs from (120, 190) to
    // (130, 190).
    const QPointF first(cornerX + near * leftHalf - far * rightHalf +
                            near * corner * vertical * (left - 2 * right),
                        cornerY + near * upperHalf - far * lowerHalf +
                            near * corner * horizontal * (above - 2 * below));
    const QPointF second(cornerX + far * leftHalf - near * rightHalf +
                             near * corner * vertical * (2 * left - right),
                         cornerY + far * upperHalf - near * lowerHalf +
                             near * corner * horizontal * (2 * above - below));

    QPainterPath outline;
    outline.addRoundedRect(frameRect, cornerRadius, cornerRadius);
    outline.moveTo(first);
    outline.lineTo(position);
    outline.lineTo(second);
    // Merging the rectangle and the triangle removes the edge they share, so no line is drawn
    // across the triangle's base.
    outline = outline.simplified();
    painter->setPen(QColor(0, 0, 0));
    painter->setBrush(QColor(255, 255, 255));
    painter->drawPath(outline);
    painter->drawText(textRect, text, QTextOption());
}

// Copyright (c) Vistrel developers
#include "smarttrend/callout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

// Draws a text balloon with a pointer to a fixed point of the chart. Setting the text measures it
// and sizes the box, which starts at the item's origin. The anchor is kept in parent coordinates
// and mapped into the item's own whenever it is used, so the pointer's tip stays on its point
// while the box is dragged.
constexpr qreal padding = 5;
constexpr qreal balloonCornerRadius = 5;
constexpr qreal layoutSize = 150;
constexpr qreal nearBase = 10; // pointer base offsets from the corner, pixels
constexpr qreal farBase = 20;

} // namespace

Callout::Callout(QGraphicsItem *parent)
    : DraggableChartItem(parent)
{}

// The layout square does not wrap the text, as no wrap flag is given; lines break at newlines. A
// text measuring 60 by 30 gets the text rectangle (5, 5, 60, 30) and the box (0, 0, 70, 40).
void Callout::setText(const QString &text)
{
    m_text = text;
    const QFontMetricsF metrics(m_font);
    m_textRect = metrics.boundingRect(QRectF(0, 0, layoutSize, layoutSize), Qt::AlignLeft, text);
    m_textRect.translate(padding, padding);
    // Must come before m_rect changes, because boundingRect is computed from it and the scene has
    // to drop the old area first.
    prepareGeometryChange();
    m_rect = m_textRect.adjusted(-padding, -padding, padding, padding);
}

void Callout::setAnchor(const QPointF &point)
{
    m_anchor = point;
}

QRectF Callout::boundingRect() const
{
    const QPointF anchor = mapFromParent(m_anchor);
    QRectF rect;
    rect.setLeft(qMin(m_rect.left(), anchor.x()));
    rect.setRight(qMax(m_rect.right(), anchor.x()));
    rect.setTop(qMin(m_rect.top(), anchor.y()));
    rect.setBottom(qMax(m_rect.bottom(), anchor.y()));
    return rect;
}

// Expects r to start at (0, 0), since the pointer's base is worked out from its width and height
// alone. The flags are 0 or 1 and serve as factors that switch offsets on or off.
QPainterPath Callout::outline(const QRectF &r, const QPointF &a)
{
    QPainterPath path;
    path.addRoundedRect(r, balloonCornerRadius, balloonCornerRadius, Qt::AbsoluteSize);
    if (r.contains(a))
        return path;
    // Exactly one of the four vertical flags is 1, and likewise one of the four horizontal ones;
    // together they place the anchor in a grid around the box.
    const int above = a.y() <= r.top();
    const int upperHalf = a.y() > r.top() && a.y() <= r.center().y();
    const int lowerHalf = a.y() > r.center().y() && a.y() <= r.bottom();
    const int below = a.y() > r.bottom();
    const int leftOf = a.x() <= r.left();
    const int leftHalf = a.x() > r.left() && a.x() <= r.center().x();
    const int rightHalf = a.x() > r.center().x() && a.x() <= r.right();
    const int rightOf = a.x() > r.right();
    const qreal x = r.width() * (rightHalf + rightOf);
    const qreal y = r.height() * (lowerHalf + below);
    const int corner = (above || below) && (leftOf || rightOf);
    // Matters when the anchor lies off a corner: the base then goes on the vertical side if the
    // anchor is farther away sideways than up or down, else on the horizontal one.
    const int vertical = qAbs(a.x() - x) > qAbs(a.y() - y);
    const int across = corner * (1 - vertical);
    const int along = corner * vertical;
    // For a 70 by 40 box and an anchor at (20, 100), x is 0, y is 40 and leftHalf is 1, so the
    // base runs from (10, 40) to (20, 40) on the bottom edge.
    const QPointF p1(x + nearBase * leftHalf - farBase * rightHalf +
                         across * (nearBase * leftOf - farBase * rightOf),
                     y + nearBase * upperHalf - farBase * lowerHalf +
                         along * (nearBase * above - farBase * below));
    const QPointF p2(x + farBase * leftHalf - nearBase * rightHalf +
                         across * (farBase * leftOf - nearBase * rightOf),
                     y + farBase * upperHalf - nearBase * lowerHalf +
                         along * (farBase * above - nearBase * below));
    path.moveTo(p1);
    path.lineTo(a);
    path.lineTo(p2);
    // Merges box and pointer into one shape, so no line is drawn across the pointer's base.
    return path.simplified();
}

void Callout::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setBrush(Qt::white);
    painter->drawPath(outline(m_rect, mapFromParent(m_anchor)));
    painter->drawText(m_textRect, m_text);
}


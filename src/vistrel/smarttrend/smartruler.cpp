// Copyright (c) Vistrel developers
#include "smarttrend/smartruler.h"

#include "smarttrend/smarttrendview.h"

#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// Draws a vertical ruler over the plot and lets the user drag it sideways. The plot area is given
// in the parent's coordinates and mapped into the item's own for painting. While the ruler sticks
// to an edge, each new plot area places it again; a drag or moveTo ends that. After a drag step
// the view is told through a queued call, so it updates labels and values once the mouse event is
// over.
constexpr qreal markerHeight = 6.0; // the triangles at both ends, pixels
constexpr qreal markerHalfWidth = 3.0;
constexpr qreal labelGap = 2.0;

} // namespace

SmartRuler::SmartRuler(const QColor &color, Qt::PenStyle penStyle, bool stickLeft,
                       bool stickRight, SmartTrendView *view, QGraphicsItem *parent)
    : QGraphicsItem(parent)
    , m_view(view)
    , m_color(color)
    , m_penStyle(penStyle)
    , m_stickLeft(stickLeft)
    , m_stickRight(stickRight)
{}

// With a plot at (40, 20) of 300 by 200, a ruler sticking right goes to (340, 20). If both flags
// are set, left wins; if neither is, the position stays as it was.
void SmartRuler::setPlotArea(const QRectF &rect)
{
    // Needed ahead of the change, as boundingRect and shape depend on the plot's height.
    prepareGeometryChange();
    m_plotArea = rect;
    if (m_stickLeft)
        m_position = QPointF(rect.x(), rect.y());
    else if (m_stickRight)
        m_position = QPointF(rect.x() + rect.width(), rect.y());
    setPos(m_position);
    update();
}

// Takes the point as it is: unlike a drag, it neither holds it within the plot nor informs the
// view.
void SmartRuler::moveTo(const QPointF &point)
{
    m_position = point;
    m_stickLeft = false;
    m_stickRight = false;
    setPos(m_position);
}

void SmartRuler::setLabel(const QString &label)
{
    m_label = label;
    update();
}

QRectF SmartRuler::boundingRect() const
{
    const QFontMetricsF metrics{QFont()};
    const qreal above = metrics.height() * (labelRow + 1) + labelGap;
    // A full label width to each side, not half, because paint may shift the label sideways at the
    // chart's edge. A label 80 wide gives a reach of 83.
    const qreal reach = metrics.horizontalAdvance(m_label) + markerHalfWidth;
    return QRectF(-reach, -above, 2 * reach, m_plotArea.height() + above);
}

// The label is left out, so a press on it does not take hold of the ruler.
QPainterPath SmartRuler::shape() const
{
    QPainterPath path;
    path.addRect(QRectF(-markerHalfWidth, 0, 2 * markerHalfWidth, m_plotArea.height()));
    return path;
}

void SmartRuler::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // In item coordinates: with the ruler standing at the plot's top, top is 0 and bottom the
    // plot's height.
    const qreal top = mapFromParent(m_plotArea.topLeft()).y();
    const qreal bottom = mapFromParent(m_plotArea.bottomLeft()).y();
    painter->setPen(QPen(QBrush(m_color), 1, m_penStyle, Qt::SquareCap, Qt::BevelJoin));
    painter->drawLine(QLineF(0, int(top), 0, int(bottom)));

    painter->setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::black);
    // Two triangles in one path, with their tips pointing into the plot.
    QPainterPath markers;
    markers.moveTo(0, top + markerHeight);
    markers.lineTo(-markerHalfWidth, top);
    markers.lineTo(markerHalfWidth, top);
    markers.closeSubpath();
    markers.moveTo(0, bottom - markerHeight);
    markers.lineTo(-markerHalfWidth, bottom);
    markers.lineTo(markerHalfWidth, bottom);
    markers.closeSubpath();
    painter->drawPath(markers);

    const QFontMetricsF metrics(painter->font());
    const qreal w = metrics.horizontalAdvance(m_label);
    const qreal h = metrics.height();
    // Centred on the line and raised by whole text lines. With a label 80 by 15 and top 0, row 0
    // starts at (-40, -17) and row 1 at (-40, -32).
    QRectF textRect(int(-w / 2), int(top - h * (labelRow + 1) - labelGap), w, h);
    // A ruler at the chart's edge keeps its whole label on the chart.
    if (const QGraphicsItem *chart = parentItem()) {
        const QRectF within = mapFromParent(chart->boundingRect()).boundingRect();
        if (textRect.right() > within.right())
            textRect.moveRight(within.right());
        // Checked after the right edge, so a label wider than the chart keeps its beginning in
        // view.
        if (textRect.left() < within.left())
            textRect.moveLeft(within.left());
    }
    painter->drawText(textRect, Qt::AlignCenter, m_label);
}

void SmartRuler::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
}

void SmartRuler::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    // The distance from the press point, turned into parent coordinates: a ruler at x 100 grabbed
    // at 1 with the cursor now at 6 moves to 105.
    const QPointF moved =
        mapToParent(event->pos() - event->buttonDownPos(Qt::LeftButton));
    // Held within the plot, while y is left alone. For a plot from 40 to 340, a drag to 400 stops
    // at 340.
    const qreal x = qBound(m_plotArea.x(), moved.x(), m_plotArea.x() + m_plotArea.width());
    m_position = QPointF(x, m_position.y());
    setPos(m_position);
    // Without this the next setPlotArea would put the ruler back on its edge.
    m_stickLeft = false;
    m_stickRight = false;
    // After the event in hand, as the view moves the rulers' labels and values itself.
    if (SmartTrendView *view = m_view)
        QMetaObject::invokeMethod(view, [view] { view->updateRulers(); }, Qt::QueuedConnection);
    event->accept();
}

// Copyright (c) Vistrel developers
#include "analysis/design/arrow.h"

#include "analysis/design/analyseitem.h"

#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace {
// The head's look: its size and angles use pi as 3.14, as analyses always drew them.
constexpr qreal arrowPi = 3.14;
constexpr qreal arrowHeadAngle = arrowPi / 3.0;
constexpr qreal arrowHeadSize = 20;
constexpr qreal arrowBoundsExtra = 20;
constexpr qreal arrowSelectionOffset = 4;
constexpr int arrowPenWidth = 2;
} // namespace

// Both items must outlive the arrow, because each paint reads them through these pointers.
Arrow::Arrow(AnalyseItem *startItem, AnalyseItem *endItem, QGraphicsItem *parent,
             QGraphicsScene *)
    : QGraphicsLineItem(parent)
    , m_startItem(startItem)
    , m_endItem(endItem)
{
    setFlag(ItemIsSelectable, true);
    setPen(QPen(m_color, arrowPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

QRectF Arrow::boundingRect() const
{
    // With the pen width of 2 this is (2 + 20) / 2 = 11 on each side. A line running left or up
    // gives a negative size, so the rectangle is normalized before it is widened.
    const qreal extra = (pen().width() + arrowBoundsExtra) / 2.0;
    return QRectF(line().p1(), QSizeF(line().p2().x() - line().p1().x(),
                                      line().p2().y() - line().p1().y()))
        .normalized()
        .adjusted(-extra, -extra, extra, extra);
}

// The head belongs to the shape, so hits on it count as hits on the arrow; until the first
// `computeHead` it is empty.
QPainterPath Arrow::shape() const
{
    QPainterPath path = QGraphicsLineItem::shape();
    path.addPolygon(m_head);
    return path;
}

// Runs from centre to centre and leaves the head alone; the next `computeHead` replaces this line
// with the one cut at the outline.
void Arrow::updateLine()
{
    setLine(QLineF(mapFromItem(m_startItem, 0, 0), mapFromItem(m_endItem, 0, 0)));
}

void Arrow::computeHead()
{
    // Positions are used as the arrow's own coordinates, which holds while the arrow sits unmoved
    // in the same parent coordinates as both items.
    const QLineF centreLine(m_startItem->pos(), m_endItem->pos());
    const QPolygonF outline = m_endItem->outline();
    QPointF crossing(0, 0);
    QPointF p1 = outline.first() + m_endItem->pos();
    // Only edges between consecutive points are tested, so the outline must not be empty and must
    // repeat its first point to be closed. The first edge hit wins.
    for (int i = 1; i < outline.count(); ++i) {
        const QPointF p2 = outline.at(i) + m_endItem->pos();
        QPointF point;
        if (QLineF(p1, p2).intersects(centreLine, &point) == QLineF::BoundedIntersection) {
            crossing = point;
            break;
        }
        p1 = p2;
    }
    setLine(QLineF(crossing, m_startItem->pos()));
    const QLineF shown = line();
    // acos ignores the sign of dy, so lines with dy >= 0 are mirrored below. For a tip at (90, 0)
    // and a start at (0, 0) the angle is about 3.14, and the head's other corners lie some 17
    // behind the tip and 10 to either side.
    qreal angle = shown.length() > 0 ? std::acos(shown.dx() / shown.length()) : 0;
    if (shown.dy() >= 0)
        angle = 2 * arrowPi - angle;
    const QPointF tip = shown.p1();
    const QPointF first = tip + QPointF(std::sin(angle + arrowHeadAngle) * arrowHeadSize,
                                        std::cos(angle + arrowHeadAngle) * arrowHeadSize);
    const QPointF second =
        tip + QPointF(std::sin(angle + arrowPi - arrowHeadAngle) * arrowHeadSize,
                      std::cos(angle + arrowPi - arrowHeadAngle) * arrowHeadSize);
    m_head = QPolygonF({tip, first, second});
}

void Arrow::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // While the two items overlap nothing is drawn, and line and head keep their last values.
    if (m_startItem->collidesWithItem(m_endItem))
        return;
    QPen linePen = pen();
    // `setColor` changes only m_color, so the stored pen's colour is replaced here.
    linePen.setColor(m_color);
    painter->setPen(linePen);
    painter->setBrush(m_color);
    computeHead();
    painter->drawLine(line());
    painter->drawPolygon(m_head);
    if (isSelected()) {
        painter->setPen(QPen(m_color, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
        painter->drawLine(line().translated(0, arrowSelectionOffset));
        painter->drawLine(line().translated(0, -arrowSelectionOffset));
    }
}

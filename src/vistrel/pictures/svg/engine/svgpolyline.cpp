// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgpolyline.h"

#include "pictures/svg/engine/svgdrawstates.h"

#include <QPainter>
#include <QPainterPath>

namespace vsvg {

// Fills a polyline as a closed shape, then strokes it as an open line, in two passes that each set
// their own opacity. The area computed here once is what draw() hands to recordPaint().
QSvgPolyline::QSvgPolyline(QSvgNode *parent, const QPolygonF &polyline)
    : QSvgNode(parent)
    , m_polyline(polyline)
    , m_area(polyline.boundingRect())
{
}

void QSvgPolyline::draw(QPainter *painter, QSvgDrawStates &states)
{
    applyStyleSet(painter, states);
    const double opacity = painter->opacity();
    if (painter->brush().style() != Qt::NoBrush) {
        const QPen pen = painter->pen();
        // drawPolygon() would also stroke the closing edge, so the pen is taken off for the fill.
        painter->setPen(Qt::NoPen);
        painter->setOpacity(opacity * states.fillOpacity);
        painter->drawPolygon(m_polyline, states.fillRule);
        painter->setPen(pen);
    }
    if (painter->pen().widthF() != 0) {
        // Both passes multiply the saved opacity: 0.5 with a stroke opacity of 0.4 gives 0.2,
        // whatever the fill used.
        painter->setOpacity(opacity * states.strokeOpacity);
        painter->drawPolyline(m_polyline);
    }
    painter->setOpacity(opacity);
    recordPaint(painter, m_area);
    revertStyleSet(painter, states);
}

QRectF QSvgPolyline::bounds(QPainter *painter, QSvgDrawStates &) const
{
    QPainterPath path;
    path.addPolygon(m_polyline);
    return shapeBounds(painter, path);
}

} // namespace vsvg

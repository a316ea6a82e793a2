// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgimage.h"

#include <QPainter>

namespace vsvg {

// Paints a raster image stretched into a rectangle, with the node's styles applied around the
// paint and the rectangle recorded as covered.
QSvgImage::QSvgImage(QSvgNode *parent, const QImage &image, const QRectF &bounds)
    : QSvgNode(parent)
    , m_image(image)
    , m_bounds(bounds)
{
    // Width and height are filled in separately: a 40 by 20 image given 0 by 10 becomes 40 by 10.
    if (m_bounds.width() == 0)
        m_bounds.setWidth(m_image.width());
    if (m_bounds.height() == 0)
        m_bounds.setHeight(m_image.height());
}

void QSvgImage::draw(QPainter *painter, QSvgDrawStates &states)
{
    applyStyleSet(painter, states);
    painter->drawImage(m_bounds, m_image);
    recordPaint(painter, m_bounds);
    revertStyleSet(painter, states);
}

QRectF QSvgImage::bounds(QPainter *painter, QSvgDrawStates &) const
{
    return painter->worldTransform().mapRect(m_bounds);
}

} // namespace vsvg

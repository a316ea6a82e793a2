// Copyright (c) Vistrel developers
#include "geomap/geomaptextobject.h"

#include "geomap/geomapgeometry.h"
#include "geomap/webmercator.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

// Lays the text out once, as a path of glyphs whose box starts at (0, 0), and afterwards only
// moves that path into place for the world size in use. A new text or font rebuilds path and box
// size; a new coordinate, alignment or offset just reports changed geometry. Bounds, painting and
// hit test all start from worldBox, so they agree on where the text lies and treat a null box as
// nothing there.
GeoMapTextObject::GeoMapTextObject(QObject *parent)
    : GeoMapShapeObject(Type::Text, parent)
{
    setPen(Qt::NoPen);
    setBrush(Qt::black);
}

void GeoMapTextObject::setCoordinate(const QGeoCoordinate &coordinate)
{
    m_coordinate = coordinate;
    m_point = webmercator::project(coordinate);
    geometryChanged();
}

void GeoMapTextObject::setText(const QString &text)
{
    m_text = text;
    rebuildGlyphs();
}

void GeoMapTextObject::setFont(const QFont &font)
{
    m_font = font;
    rebuildGlyphs();
}

void GeoMapTextObject::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    geometryChanged();
}

void GeoMapTextObject::setOffset(const QPoint &offset)
{
    m_offset = offset;
    geometryChanged();
}

void GeoMapTextObject::rebuildGlyphs()
{
    const QFontMetricsF metrics(m_font);
    m_ascent = metrics.ascent();
    m_boxSize = QSizeF(metrics.horizontalAdvance(m_text), metrics.height());
    m_glyphs = QPainterPath();
    m_glyphs.addText(QPointF(0, m_ascent), m_font, m_text);
    geometryChanged();
}

QRectF GeoMapTextObject::worldBox(double worldSize) const
{
    if (!m_coordinate.isValid() || m_text.isEmpty())
        return {};
    // The point scales with the world, the offset does not: at world size 1024, point (0.5, 0.25)
    // and offset (10, -6) give the anchor (522, 250).
    const QPointF anchor = m_point * worldSize + m_offset;
    // Centred unless a flag says otherwise: a box 80 wide at anchor x 522 starts at 482, with
    // AlignLeft at 522, with AlignRight at 442.
    double left = anchor.x() - m_boxSize.width() / 2;
    if (m_alignment & Qt::AlignLeft)
        left = anchor.x();
    else if (m_alignment & Qt::AlignRight)
        left = anchor.x() - m_boxSize.width();
    double top = anchor.y() - m_boxSize.height() / 2;
    if (m_alignment & Qt::AlignTop)
        top = anchor.y();
    else if (m_alignment & Qt::AlignBottom)
        top = anchor.y() - m_boxSize.height();
    else if (m_alignment & Qt::AlignBaseline)
        top = anchor.y() - m_ascent;
    // Whole pixels, so that the glyphs look the same wherever the text lies.
    return QRectF(QPointF(std::floor(left + 0.5), std::floor(top + 0.5)), m_boxSize);
}

QRectF GeoMapTextObject::worldBounds(double worldSize) const
{
    const QRectF box = worldBox(worldSize);
    if (box.isNull())
        return {};
    const double margin = geomapgeometry::outlineMargin(pen());
    // Glyphs can reach past their advance width, as slanted letters do, so the path's own
    // rectangle is joined to the box before the pen's margin is added.
    return box.united(m_glyphs.boundingRect().translated(box.topLeft()))
        .adjusted(-margin, -margin, margin, margin);
}

void GeoMapTextObject::paint(QPainter *painter, const GeoPaintFrame &frame) const
{
    const QRectF box = worldBox(frame.worldSize);
    if (box.isNull())
        return;
    const QPointF corner = box.topLeft() - frame.origin;
    applyStyle(painter, corner);
    painter->drawPath(m_glyphs.translated(corner));
}

bool GeoMapTextObject::contains(const QPointF &worldPoint, double worldSize) const
{
    const QRectF box = worldBox(worldSize);
    return !box.isNull() && geomapgeometry::holds(box, worldPoint);
}

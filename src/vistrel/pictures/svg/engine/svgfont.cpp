// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgfont.h"

#include <QPainter>

namespace vsvg {

// Stores glyph outlines by character and draws a line of text from them. Drawing measures the
// advances first to find the aligned start, then paints glyph by glyph in glyph units under a
// scaled painter, gathering the covered rectangle as it goes. Units per em and glyphs must be set
// before drawing.
QSvgFont::QSvgFont(double horizAdvX)
    : m_horizAdvX(horizAdvX)
{
}

void QSvgFont::addGlyph(QChar unicode, const QPainterPath &path, double horizAdvX)
{
    m_glyphs.insert(unicode, QSvgGlyph(unicode, path, horizAdvX == -1 ? m_horizAdvX : horizAdvX));
}

const QSvgGlyph *QSvgFont::glyphFor(QChar character) const
{
    auto it = m_glyphs.constFind(character);
    if (it == m_glyphs.constEnd())
        it = m_glyphs.constFind(QChar(0));
    return it == m_glyphs.constEnd() ? nullptr : &it.value();
}

QRectF QSvgFont::draw(QPainter *painter, const QPointF &point, const QString &text,
                      double pixelSize, Qt::Alignment alignment) const
{
    if (m_unitsPerEm <= 0 || pixelSize <= 0)
        return {};
    // 20 pixels at 1000 units per em give 0.02.
    const double scale = pixelSize / m_unitsPerEm;

    // The alignment uses whole glyph units; the glyphs then advance by their exact values.
    int width = 0;
    for (const QChar character : text) {
        if (const QSvgGlyph *glyph = glyphFor(character))
            width += int(glyph->horizAdvX);
    }

    double x = 0;
    // Integer division: a width of 5 starts at -2.
    if (alignment == Qt::AlignHCenter)
        x = -(width / 2);
    else if (alignment == Qt::AlignRight)
        x = -width;

    painter->save();
    painter->translate(point);
    // The negative y scale turns the y-up outlines upright on a y-down painter.
    painter->scale(scale, -scale);
    painter->translate(x, 0);
    // Outlines keep the pen width they had before the glyph scale.
    QPen pen = painter->pen();
    // At scale 0.02 a pen of 1 becomes 50 units, which paints as 1 again.
    pen.setWidthF(pen.widthF() / scale);
    painter->setPen(pen);

    QRectF covered;                                  // glyph units
    for (const QChar character : text) {
        const QSvgGlyph *glyph = glyphFor(character);
        if (!glyph)
            continue;
        painter->drawPath(glyph->path);
        // Outlines start at their own origin, so x, which includes the alignment offset, places
        // them on the line.
        covered |= glyph->path.boundingRect().translated(x, 0);
        painter->translate(glyph->horizAdvX, 0);
        x += glyph->horizAdvX;
    }
    painter->restore();

    QTransform glyphUnitsToCaller;
    glyphUnitsToCaller.translate(point.x(), point.y());
    glyphUnitsToCaller.scale(scale, -scale);
    return glyphUnitsToCaller.mapRect(covered);
}

} // namespace vsvg

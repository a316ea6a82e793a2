// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgrefcounted.h"

#include <QChar>
#include <QHash>
#include <QPainterPath>
#include <QString>

class QPainter;
class QPointF;
class QRectF;

namespace vsvg {

/// One glyph of an SVG font: its outline in glyph units (y up) and its advance.
struct QSvgGlyph
{
    QSvgGlyph() = default;
    QSvgGlyph(QChar unicode, const QPainterPath &path, double horizAdvX)
        : unicode(unicode), path(path), horizAdvX(horizAdvX) {}
    QChar unicode;
    QPainterPath path;
    double horizAdvX = 0;
};

/// A font that a picture carries itself (`font` with `glyph` outlines): draws one line of text
/// from the outlines.
class QSvgFont : public QSvgRefCounted
{
public:
    /// Glyph units per em of a font whose `font-face` gives none.
    static constexpr double defaultUnitsPerEm = 1000;

    explicit QSvgFont(double horizAdvX);

    void setFamilyName(const QString &name) { m_familyName = name; }
    QString familyName() const { return m_familyName; }
    void setUnitsPerEm(double unitsPerEm) { m_unitsPerEm = unitsPerEm; }
    double unitsPerEm() const { return m_unitsPerEm; }
    double horizAdvX() const { return m_horizAdvX; }

    /// The character 0 holds the missing glyph. An advance of -1 takes the font's advance.
    void addGlyph(QChar unicode, const QPainterPath &path, double horizAdvX = -1);
    bool hasGlyph(QChar unicode) const { return m_glyphs.contains(unicode); }

    /// Draws `text` on one line at `point` (pixels in the painter's coordinates), aligned
    /// left, centred or right on it. Answers the rectangle the outlines cover, in the same
    /// coordinates.
    QRectF draw(QPainter *painter, const QPointF &point, const QString &text, double pixelSize,
                Qt::Alignment alignment) const;

private:
    const QSvgGlyph *glyphFor(QChar character) const;

    QString m_familyName;
    double m_unitsPerEm = defaultUnitsPerEm;
    double m_horizAdvX;
    QHash<QChar, QSvgGlyph> m_glyphs;
};

} // namespace vsvg

// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgfontstyle.h"

#include "pictures/svg/engine/svgdrawstates.h"
#include "pictures/svg/engine/svgfont.h"

#include <QPainter>

#include <algorithm>

namespace vsvg {

namespace {
// Lays an element's font settings over the inherited ones while the element is drawn, then puts
// back what was there. The setters record which parts the element gave; `apply` saves the
// painter's font and the draw states in members and changes only the given parts, and `revert`
// writes the saved values back. One object holds a single saved state, so each `apply` needs its
// `revert` before the same object is applied again.
constexpr int cssWeightStep = 100;
constexpr int cssWeightMin = 100;
constexpr int cssWeightMax = 900;
} // namespace

QSvgFontStyle::QSvgFontStyle() = default;

// Passing an SVG font is not enough to use it: `apply` switches `states.svgFont` only after
// `setFamily` has marked the family as set.
QSvgFontStyle::QSvgFontStyle(QSvgFont *svgFont, QSvgTinyDocument *document)
    : m_svgFont(svgFont)
    , m_document(document)
{
}

QSvgFontStyle::~QSvgFontStyle() = default;

void QSvgFontStyle::apply(QPainter *painter, const QSvgNode *, QSvgDrawStates &states)
{
    m_oldFont = painter->font();
    m_oldSvgFont = states.svgFont;
    m_oldTextAnchor = states.textAnchor;
    m_oldWeight = states.fontWeight;

    if (m_textAnchor)
        states.textAnchor = *m_textAnchor;

    QFont font = m_oldFont;
    if (m_familySet) {
        states.svgFont = m_svgFont.get();
        font.setFamily(m_font.family());
    }
    if (m_sizeSet)
        font.setPointSizeF(m_font.pointSizeF());
    if (m_styleSet)
        font.setStyle(m_font.style());
    if (m_variantSet)
        font.setCapitalization(m_font.capitalization());
    if (m_weight) {
        // Relative weights step from the inherited one: `bolder` turns 400 into 500, which paints
        // as DemiBold, and 900 stays at 900.
        if (*m_weight == bolder)
            states.fontWeight = std::min(states.fontWeight + cssWeightStep, cssWeightMax);
        else if (*m_weight == lighter)
            states.fontWeight = std::max(states.fontWeight - cssWeightStep, cssWeightMin);
        else
            states.fontWeight = *m_weight;
        font.setWeight(qtWeight(states.fontWeight));
    }
    painter->setFont(font);
}

void QSvgFontStyle::revert(QPainter *painter, QSvgDrawStates &states)
{
    painter->setFont(m_oldFont);
    states.svgFont = m_oldSvgFont;
    states.textAnchor = m_oldTextAnchor;
    states.fontWeight = m_oldWeight;
}

void QSvgFontStyle::setFamily(const QString &family)
{
    m_font.setFamily(family);
    m_familySet = true;
}

void QSvgFontStyle::setSize(double pointSize)
{
    // QFont cannot hold a size of 0 or below ("larger", "smaller"): the text keeps the
    // inherited size.
    if (pointSize <= 0)
        return;
    m_font.setPointSizeF(pointSize);
    m_sizeSet = true;
}

void QSvgFontStyle::setStyle(QFont::Style style)
{
    m_font.setStyle(style);
    m_styleSet = true;
}

void QSvgFontStyle::setVariant(QFont::Capitalization variant)
{
    m_font.setCapitalization(variant);
    m_variantSet = true;
}

// Several CSS weights share one Qt weight; 300, 400 and values not listed give Normal.
int QSvgFontStyle::qtWeight(int cssWeight)
{
    switch (cssWeight) {
    case 100:
    case 200:
        return QFont::Light;
    case 500:
    case 600:
        return QFont::DemiBold;
    case 700:
    case 800:
        return QFont::Bold;
    case 900:
        return QFont::Black;
    default:
        return QFont::Normal;
    }
}

} // namespace vsvg

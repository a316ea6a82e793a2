// Copyright (c) Vistrel developers
#pragma once
#include "pictures/svg/engine/svgstyleproperty.h"

#include <QFont>

#include <optional>

namespace vsvg {

class QSvgFont;
class QSvgTinyDocument;

/// The font of an element and its descendants: family (a plain font or one of the document's
/// SVG fonts), point size, style, small caps, CSS weight and text anchor, each applied only
/// when the element set it.
class QSvgFontStyle : public QSvgStyleProperty
{
public:
    /// CSS weights are 100 to 900; these two mark the relative keywords.
    static constexpr int bolder = 1;
    static constexpr int lighter = -1;
    static constexpr int normalWeight = 400;

    QSvgFontStyle();
    /// A property whose family is one of the document's SVG fonts.
    QSvgFontStyle(QSvgFont *svgFont, QSvgTinyDocument *document);
    ~QSvgFontStyle() override;                     // defaulted where QSvgFont is complete

    Kind kind() const override { return Kind::Font; }
    void apply(QPainter *painter, const QSvgNode *node, QSvgDrawStates &states) override;
    void revert(QPainter *painter, QSvgDrawStates &states) override;

    void setFamily(const QString &family);
    void setSize(double pointSize);
    void setStyle(QFont::Style style);
    void setVariant(QFont::Capitalization variant);
    /// A CSS weight, or `bolder` or `lighter`.
    void setWeight(int weight) { m_weight = weight; }
    void setTextAnchor(Qt::Alignment anchor) { m_textAnchor = anchor; }

    QSvgFont *svgFont() const { return m_svgFont.get(); }
    QSvgTinyDocument *document() const { return m_document; }
    const QFont &qfont() const { return m_font; }
    int weight() const { return m_weight.value_or(normalWeight); }
    Qt::Alignment textAnchor() const { return m_textAnchor.value_or(Qt::AlignLeft); }

    /// QFont's weight for a CSS weight.
    static int qtWeight(int cssWeight);

private:
    QSvgRefPtr<QSvgFont> m_svgFont;
    QSvgTinyDocument *m_document = nullptr;
    // Built from a family, not by default: a default QFont asks the application for its font,
    // which costs more than the rest of reading the element.
    QFont m_font{QString()};
    std::optional<int> m_weight;                ///< set by the element
    std::optional<Qt::Alignment> m_textAnchor;  ///< set by the element
    QSvgFont *m_oldSvgFont = nullptr;
    QFont m_oldFont{QString()};
    Qt::Alignment m_oldTextAnchor = Qt::AlignLeft;
    int m_oldWeight = normalWeight;
    bool m_familySet = false;
    bool m_sizeSet = false;
    bool m_styleSet = false;
    bool m_variantSet = false;
};

} // namespace vsvg

// Copyright (c) Vistrel developers
// The style elements (fonts, gradients, solid colours) and the elements inside them (font faces,
// glyphs, gradient stops).
#include "pictures/svg/engine/svgfactories.h"

#include "pictures/svg/engine/svganimation.h"
#include "pictures/svg/engine/svgattributeset.h"
#include "pictures/svg/engine/svgfont.h"
#include "pictures/svg/engine/svgfontstyle.h"
#include "pictures/svg/engine/svggradientstyle.h"
#include "pictures/svg/engine/svghandler.h"
#include "pictures/svg/engine/svgsolidcolorstyle.h"
#include "pictures/svg/engine/svgtinydocument.h"

#include <QXmlStreamAttributes>

#include <initializer_list>

namespace vsvg {

namespace {

// The smallest step between two stops at one offset (2^-23).
constexpr double stopEpsilon = 1.1920929e-7;

// The view points into the text the attributes hold, so it is good only while they live. A missing
// attribute and one written empty both give an empty view, and the callers treat them alike.
QStringView attributeValue(const QXmlStreamAttributes &attributes, QLatin1String name)
{
    return attributes.value(name);
}

// The fallback lets a caller tell an attribute left out from one that says 0: a glyph passes -1
// here for its advance.
double numberOr(const QXmlStreamAttributes &attributes, QLatin1String name, double fallback)
{
    const QStringView text = attributeValue(attributes, name);
    return text.isEmpty() ? fallback : readNumber(text);
}

// The search begins with the node itself, so a document passed in finds itself. A null node, or a
// chain of parents with no document, gives null.
QSvgTinyDocument *documentAbove(QSvgNode *node)
{
    for (; node; node = node->parent()) {
        if (node->kind() == QSvgNode::Kind::Document)
            return static_cast<QSvgTinyDocument *>(node);
    }
    return nullptr;
}

// The font is named in the document unless a font of that family came first.
void registerFont(QSvgFontStyle *style)
{
    // Runs each time the family name may have changed: on creation with the element's id, then
    // after a font face or a font face name. A font without a name stays unregistered until one of
    // these supplies it, and a name already taken leaves the document as it is.
    QSvgFont *font = style->svgFont();
    QSvgTinyDocument *document = style->document();
    if (font && document && !font->familyName().isEmpty() && !document->svgFont(font->familyName()))
        document->addSvgFont(font);
}

// The kind is tested before the static cast, which is valid for font properties only. A style
// whose font is null is refused too, so callers may use svgFont() without a test of their own.
QSvgFontStyle *fontStyle(QSvgStyleProperty *style)
{
    if (!style || style->kind() != QSvgStyleProperty::Kind::Font)
        return nullptr;
    auto *font = static_cast<QSvgFontStyle *>(style);
    return font->svgFont() ? font : nullptr;
}

// The coordinates as written: a percentage stays one, any other unit is taken as it stands.
void readGradientCoordinates(QSvgGradientStyle *style, const QXmlStreamAttributes &attributes,
                             std::initializer_list<QLatin1String> names, const QSvgHandler *handler)
{
    // The place of a name in the list is the number its coordinate has in the style, so the order
    // of the names at the callers matters. It advances for absent attributes too: with y1 left
    // out, x2 is still coordinate 2. An absent attribute leaves the coordinate unset here, so the
    // style keeps what it was built with.
    int index = 0;
    for (const QLatin1String name : names) {
        const QStringView text = attributeValue(attributes, name);
        if (!text.isEmpty()) {
            LengthUnit unit = LengthUnit::Other;
            const double value = readLength(text, &unit, handler);
            style->setCoordinate(index, {value, unit == LengthUnit::Percent});
        }
        ++index;
    }
}

// The shared second half of both gradient factories, run once the coordinates are read. It hands
// back the same style it was given, and attributes it does not find leave the matching setting of
// the style untouched.
QSvgStyleProperty *finishGradient(QSvgNode *parent, QSvgGradientStyle *style,
                                  const QXmlStreamAttributes &attributes, QSvgHandler *handler)
{
    style->qgradient()->setInterpolationMode(QGradient::ComponentInterpolation);
    // With no document above, the style gets an invalid size (-1 by -1) instead of a viewport.
    if (const QSvgTinyDocument *document = documentAbove(parent))
        style->setViewport(document->viewportSize());
    else
        style->setViewport(QSizeF());

    const QColor color =
        readColorWithOpacity(attributeValue(attributes, QLatin1String("color")),
                             attributeValue(attributes, QLatin1String("color-opacity")), handler);
    // An invalid colour leaves the handler's colours as they were, so "currentColor" keeps its
    // outer meaning.
    if (color.isValid()) {
        // "currentColor" in the stops means the gradient's own colour.
        handler->popColor();
        handler->pushColor(color);
    }

    const QStringView transform = attributeValue(attributes, QLatin1String("gradientTransform"));
    if (!transform.isEmpty())
        style->setMatrix(readTransform(transform));

    // A missing or unknown word sets nothing, so a spread is recorded only when the element itself
    // states one. The units below follow the same rule.
    const QStringView spread = attributeValue(attributes, QLatin1String("spreadMethod"));
    if (spread == QLatin1String("pad"))
        style->setSpread(QGradient::PadSpread);
    else if (spread == QLatin1String("reflect"))
        style->setSpread(QGradient::ReflectSpread);
    else if (spread == QLatin1String("repeat"))
        style->setSpread(QGradient::RepeatSpread);

    const QStringView units = attributeValue(attributes, QLatin1String("gradientUnits"));
    if (units == QLatin1String("objectBoundingBox"))
        style->setUserSpace(false);
    else if (units == QLatin1String("userSpaceOnUse"))
        style->setUserSpace(true);

    // What the element leaves out comes from the gradient it links to. A gradient read
    // complete is followed at once; one further down, or waiting for its own link, at the
    // first draw, when every gradient is read.
    const QString link = attributeValue(attributes, QLatin1String("xlink:href")).toString();
    if (!link.isEmpty()) {
        style->setStopLink(link, parent);
        // A fill found by name need not be a gradient, so its kind is tested before the cast. With
        // a linked to b and b to c, a is not resolved here while b still has a link of its own.
        QSvgFillStyleProperty *linked = parent ? parent->findNamedFill(link) : nullptr;
        if (linked && linked->kind() == QSvgStyleProperty::Kind::Gradient &&
            static_cast<QSvgGradientStyle *>(linked)->stopLink().isEmpty())
            style->resolveStops();
    }
    return style;
}

} // namespace

QSvgStyleProperty *createFontNode(QSvgNode *parent, const QXmlStreamAttributes &attributes,
                                  QSvgHandler *)
{
    QSvgTinyDocument *document = documentAbove(parent);
    // Tested before anything is allocated, so giving up leaves nothing to free.
    if (!document)
        return nullptr;
    auto *font = new QSvgFont(readNumber(attributeValue(attributes, QLatin1String("horiz-adv-x"))));
    // The id serves as the family name until a font face supplies one; a font without an id stays
    // unnamed for now.
    font->setFamilyName(elementId(attributes));
    auto *style = new QSvgFontStyle(font, document);
    registerFont(style);
    return style;
}

// The vector starts as (0, 0) to (1, 0), so a gradient without coordinates runs from left to
// right. The names are listed in the order of the style's coordinates 0 to 3.
QSvgStyleProperty *createLinearGradientNode(QSvgNode *parent,
                                            const QXmlStreamAttributes &attributes,
                                            QSvgHandler *handler)
{
    auto *style = new QSvgGradientStyle(QLinearGradient(0, 0, 1, 0));
    readGradientCoordinates(
        style, attributes,
        {QLatin1String("x1"), QLatin1String("y1"), QLatin1String("x2"), QLatin1String("y2")},
        handler);
    return finishGradient(parent, style, attributes, handler);
}

// Centre and radius start at 0.5, the middle of a unit box. The focal point comes last in the
// list, as coordinates 3 and 4.
QSvgStyleProperty *createRadialGradientNode(QSvgNode *parent,
                                            const QXmlStreamAttributes &attributes,
                                            QSvgHandler *handler)
{
    constexpr double middle = 0.5;
    auto *style = new QSvgGradientStyle(QRadialGradient(middle, middle, middle));
    readGradientCoordinates(style, attributes,
                            {QLatin1String("cx"), QLatin1String("cy"), QLatin1String("r"),
                             QLatin1String("fx"), QLatin1String("fy")},
                            handler);
    return finishGradient(parent, style, attributes, handler);
}

QSvgStyleProperty *createSolidColorNode(QSvgNode *, const QXmlStreamAttributes &attributes,
                                        QSvgHandler *handler)
{
    // The specific attribute wins; plain "opacity" is read only when "solid-opacity" is missing or
    // empty.
    QStringView opacity = attributeValue(attributes, QLatin1String("solid-opacity"));
    if (opacity.isEmpty())
        opacity = attributeValue(attributes, QLatin1String("opacity"));
    const QColor color = readColorWithOpacity(
        attributeValue(attributes, QLatin1String("solid-color")), opacity, handler);
    // Without a valid colour no style is made, and the caller gets null.
    if (!color.isValid())
        return nullptr;
    return new QSvgSolidColorStyle(color);
}

bool parseFontFaceNode(QSvgStyleProperty *style, const QXmlStreamAttributes &attributes,
                       QSvgHandler *)
{
    QSvgFontStyle *fontProperty = fontStyle(style);
    if (!fontProperty)
        return false;
    QSvgFont *font = fontProperty->svgFont();
    const QString family = attributeValue(attributes, QLatin1String("font-family")).toString();
    double unitsPerEm = readNumber(attributeValue(attributes, QLatin1String("units-per-em")));
    // An em of 0 gives no size to scale glyphs by, so the font's default replaces it.
    if (unitsPerEm == 0)
        unitsPerEm = QSvgFont::defaultUnitsPerEm;
    // An empty family must not wipe out the name the font already has, such as the one from its
    // id.
    if (!family.isEmpty())
        font->setFamilyName(family);
    font->setUnitsPerEm(unitsPerEm);
    // Registration comes after the renaming, since it looks the font up by the name it has now.
    registerFont(fontProperty);
    return true;
}

// A name given here replaces the family set by the enclosing font face, as it is read later. The
// font is then offered to the document again under that name.
bool parseFontFaceNameNode(QSvgStyleProperty *style, const QXmlStreamAttributes &attributes,
                           QSvgHandler *)
{
    QSvgFontStyle *fontProperty = fontStyle(style);
    if (!fontProperty)
        return false;
    const QString name = attributeValue(attributes, QLatin1String("name")).toString();
    if (!name.isEmpty())
        fontProperty->svgFont()->setFamilyName(name);
    registerFont(fontProperty);
    return true;
}

bool parseGlyphNode(QSvgStyleProperty *style, const QXmlStreamAttributes &attributes, QSvgHandler *)
{
    QSvgFontStyle *fontProperty = fontStyle(style);
    if (!fontProperty)
        return false;
    const QStringView unicode = attributeValue(attributes, QLatin1String("unicode"));
    // A glyph without the attribute is stored under character 0.
    const QChar character = unicode.isEmpty() ? QChar(0) : unicode.at(0);
    // The -1 marks a glyph with no advance of its own, which an advance of 0 could not do, being a
    // legal value.
    const double advance = numberOr(attributes, QLatin1String("horiz-adv-x"), -1);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    readPathData(attributeValue(attributes, QLatin1String("d")), path);
    // An empty path is added as well: a space has no outline but still needs its advance.
    fontProperty->svgFont()->addGlyph(character, path, advance);
    return true;
}

// Adds one stop, keeping document order even where offsets repeat or go back. It depends on the
// stops arriving one by one in that order, since each is placed relative to the last one in the
// gradient.
bool parseStopNode(QSvgStyleProperty *style, const QXmlStreamAttributes &attributes,
                   QSvgHandler *handler)
{
    if (!style || style->kind() != QSvgStyleProperty::Kind::Gradient)
        return false;
    auto *gradientStyle = static_cast<QSvgGradientStyle *>(style);

    // Style sheet rules reach a stop by its id or class (its name is "animation"); they are
    // added after its own attributes and so win over them.
    QXmlStreamAttributes merged = attributes;
    if (handler->css().hasStyleSheets()) {
        // The probe never joins the tree. It exists so that the selectors have a node to match,
        // and it carries just the stop's id and class.
        QSvgAnimation probe;
        probe.setId(elementId(attributes));
        probe.setClassName(attributes.value(QLatin1String("class")).toString());
        QVector<CssDeclaration> declarations;
        handler->css().matchingDeclarations(&probe, CssAdapter::Values::SingleOnly, &declarations);
        for (const CssDeclaration &declaration : declarations)
            merged.append(declaration.name, declaration.value);
    }
    const QSvgAttributeSet set(merged, handler);

    bool whole = false;
    // An offset that does not read as a whole value counts as 0, so the stop is kept at the start
    // instead of being dropped.
    double offset = readNumberOrPercent(set.offset, handler, &whole);
    if (!whole)
        offset = 0;
    const QStringView colorText = set.stopColor.isEmpty() ? QStringView(u"black") : set.stopColor;
    const QColor color = readColorWithOpacity(colorText, set.stopOpacity, handler);

    QGradient *gradient = gradientStyle->qgradient();
    offset = qBound(0.0, offset, 1.0);
    QGradientStops stops;
    // QGradient reports a black to white pair when it has no stops, so its list is read only once
    // the element has added one. A later stop that does not advance is pushed just past the last:
    // after 0.5, an offset of 0.3 becomes 0.5 plus the epsilon. This matters because setColorAt
    // would replace a stop at an equal offset and sort a smaller one in front.
    if (gradientStyle->hasOwnStops()) {
        stops = gradient->stops();
        if (!stops.isEmpty() && offset <= stops.last().first)
            offset = stops.last().first + stopEpsilon;
    } else {
        // The element's own stops replace those it took from its link.
        gradient->setStops(stops);
    }
    // Only a stop that follows one at the very end gets here. QGradient ignores positions above 1,
    // so the new stop takes 1 and the previous one moves back: stops at 0 and 1 plus another at 1
    // become 0, 1 - epsilon and 1, a sharp edge. If the stop before the last already sits at 1 -
    // epsilon there is no room, and the new colour replaces the one at 1.
    if (offset > 1) {
        if (!stops.isEmpty() &&
            (stops.size() == 1 || stops.at(stops.size() - 2).first < 1 - stopEpsilon)) {
            stops.last().first = 1 - stopEpsilon;
            gradient->setStops(stops);
        }
        offset = 1;
    }
    gradient->setColorAt(offset, color);
    // Set after the first stop is in, so that the next one adds to the list instead of clearing
    // it.
    gradientStyle->setOwnStops();
    return true;
}

// Accepts the element without reading it, so it has no effect on the style.
bool parseIgnoredStyleNode(QSvgStyleProperty *, const QXmlStreamAttributes &, QSvgHandler *)
{
    return true;
}

} // namespace vsvg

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

namespace vsvg {

namespace {

// The smallest step between two stops at one offset (2^-23).
constexpr double stopEpsilon = 1.1920929e-7;

QStringView attributeValue(const QXmlStreamAttributes &attributes, QLatin1String name)
{
    return attributes.value(name);
}

double numberOr(const QXmlStreamAttributes &attributes, QLatin1String name, double fallback)
{
    const QStringView text = attributeValue(attributes, name);
    return text.isEmpty() ? fallback : readNumber(text);
}

double fractionOr(const QXmlStreamAttributes &attributes, QLatin1String name, double fallback,
                  const QSvgHandler *handler)
{
    const QStringView text = attributeValue(attributes, name);
    return text.isEmpty() ? fallback : readNumberOrPercent(text, handler);
}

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
    QSvgFont *font = style->svgFont();
    QSvgTinyDocument *document = style->document();
    if (font && document && !font->familyName().isEmpty() && !document->svgFont(font->familyName()))
        document->addSvgFont(font);
}

QSvgFontStyle *fontStyle(QSvgStyleProperty *style)
{
    if (!style || style->kind() != QSvgStyleProperty::Kind::Font)
        return nullptr;
    auto *font = static_cast<QSvgFontStyle *>(style);
    return font->svgFont() ? font : nullptr;
}

QSvgStyleProperty *finishGradient(QSvgNode *parent, const QGradient &gradient,
                                  const QXmlStreamAttributes &attributes, QSvgHandler *handler)
{
    auto *style = new QSvgGradientStyle(gradient);
    QGradient *qgradient = style->qgradient();
    qgradient->setInterpolationMode(QGradient::ComponentInterpolation);

    const QColor color =
        readColorWithOpacity(attributeValue(attributes, QLatin1String("color")),
                             attributeValue(attributes, QLatin1String("color-opacity")), handler);
    if (color.isValid()) {
        // "currentColor" in the stops means the gradient's own colour.
        handler->popColor();
        handler->pushColor(color);
    }

    QTransform linkedMatrix;
    const QString link = attributeValue(attributes, QLatin1String("xlink:href")).toString();
    if (!link.isEmpty()) {
        QSvgFillStyleProperty *linked = parent ? parent->findNamedFill(link) : nullptr;
        if (linked && linked->kind() == QSvgStyleProperty::Kind::Gradient) {
            auto *source = static_cast<QSvgGradientStyle *>(linked);
            if (!source->stopLink().isEmpty()) {
                style->setStopLink(source->stopLink(), parent);
            } else {
                qgradient->setStops(source->qgradient()->stops());
                style->setStopsSet(source->stopsSet());
            }
            linkedMatrix = source->matrix();
        } else {
            // Resolved when the gradient is first drawn: the target may come later.
            style->setStopLink(link, parent);
        }
    }

    const QStringView transform = attributeValue(attributes, QLatin1String("gradientTransform"));
    if (!transform.isEmpty())
        style->setMatrix(readTransform(transform));
    else if (!linkedMatrix.isIdentity())
        style->setMatrix(linkedMatrix);

    const QStringView spread = attributeValue(attributes, QLatin1String("spreadMethod"));
    if (spread == QLatin1String("pad"))
        qgradient->setSpread(QGradient::PadSpread);
    else if (spread == QLatin1String("reflect"))
        qgradient->setSpread(QGradient::ReflectSpread);
    else if (spread == QLatin1String("repeat"))
        qgradient->setSpread(QGradient::RepeatSpread);

    const QStringView units = attributeValue(attributes, QLatin1String("gradientUnits"));
    // In object mode the gradientTransform works in the bounding box's units, as SVG means it;
    // the older bounding mode turned it about the user space's origin.
    if (units.isEmpty() || units == QLatin1String("objectBoundingBox"))
        qgradient->setCoordinateMode(QGradient::ObjectMode);
    return style;
}

} // namespace

QSvgStyleProperty *createFontNode(QSvgNode *parent, const QXmlStreamAttributes &attributes,
                                  QSvgHandler *)
{
    QSvgTinyDocument *document = documentAbove(parent);
    if (!document)
        return nullptr;
    auto *font = new QSvgFont(readNumber(attributeValue(attributes, QLatin1String("horiz-adv-x"))));
    font->setFamilyName(elementId(attributes));
    auto *style = new QSvgFontStyle(font, document);
    registerFont(style);
    return style;
}

QSvgStyleProperty *createLinearGradientNode(QSvgNode *parent,
                                            const QXmlStreamAttributes &attributes,
                                            QSvgHandler *handler)
{
    const QLinearGradient gradient(fractionOr(attributes, QLatin1String("x1"), 0, handler),
                                   fractionOr(attributes, QLatin1String("y1"), 0, handler),
                                   fractionOr(attributes, QLatin1String("x2"), 1, handler),
                                   fractionOr(attributes, QLatin1String("y2"), 0, handler));
    return finishGradient(parent, gradient, attributes, handler);
}

QSvgStyleProperty *createRadialGradientNode(QSvgNode *parent,
                                            const QXmlStreamAttributes &attributes,
                                            QSvgHandler *handler)
{
    constexpr double middle = 0.5;
    // A percentage sign is ignored here: "50%" is a radius of 50.
    const double cx = numberOr(attributes, QLatin1String("cx"), middle);
    const double cy = numberOr(attributes, QLatin1String("cy"), middle);
    const double r = numberOr(attributes, QLatin1String("r"), middle);
    const double fx = numberOr(attributes, QLatin1String("fx"), cx);
    const double fy = numberOr(attributes, QLatin1String("fy"), cy);
    return finishGradient(parent, QRadialGradient(cx, cy, r, fx, fy), attributes, handler);
}

QSvgStyleProperty *createSolidColorNode(QSvgNode *, const QXmlStreamAttributes &attributes,
                                        QSvgHandler *handler)
{
    QStringView opacity = attributeValue(attributes, QLatin1String("solid-opacity"));
    if (opacity.isEmpty())
        opacity = attributeValue(attributes, QLatin1String("opacity"));
    const QColor color = readColorWithOpacity(
        attributeValue(attributes, QLatin1String("solid-color")), opacity, handler);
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
    if (unitsPerEm == 0)
        unitsPerEm = QSvgFont::defaultUnitsPerEm;
    if (!family.isEmpty())
        font->setFamilyName(family);
    font->setUnitsPerEm(unitsPerEm);
    registerFont(fontProperty);
    return true;
}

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
    const QChar character = unicode.isEmpty() ? QChar(0) : unicode.at(0);
    const double advance = numberOr(attributes, QLatin1String("horiz-adv-x"), -1);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    readPathData(attributeValue(attributes, QLatin1String("d")), path);
    fontProperty->svgFont()->addGlyph(character, path, advance);
    return true;
}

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
    double offset = readNumberOrPercent(set.offset, handler, &whole);
    if (!whole)
        offset = 0;
    const QStringView colorText = set.stopColor.isEmpty() ? QStringView(u"black") : set.stopColor;
    const QColor color = readColorWithOpacity(colorText, set.stopOpacity, handler);

    QGradient *gradient = gradientStyle->qgradient();
    offset = qBound(0.0, offset, 1.0);
    QGradientStops stops;
    if (gradientStyle->stopsSet()) {
        stops = gradient->stops();
        if (!stops.isEmpty() && offset <= stops.last().first)
            offset = stops.last().first + stopEpsilon;
    }
    if (offset > 1) {
        if (!stops.isEmpty() &&
            (stops.size() == 1 || stops.at(stops.size() - 2).first < 1 - stopEpsilon)) {
            stops.last().first = 1 - stopEpsilon;
            gradient->setStops(stops);
        }
        offset = 1;
    }
    gradient->setColorAt(offset, color);
    gradientStyle->setStopsSet(true);
    return true;
}

bool parseIgnoredStyleNode(QSvgStyleProperty *, const QXmlStreamAttributes &, QSvgHandler *)
{
    return true;
}

} // namespace vsvg

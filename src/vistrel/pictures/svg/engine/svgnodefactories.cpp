// Copyright (c) Vistrel developers
// The structure and graphics elements: each makes one node from its attributes.
#include "pictures/svg/engine/svgfactories.h"

#include "pictures/svg/engine/logging.h"
#include "pictures/svg/engine/svgcircle.h"
#include "pictures/svg/engine/svgdefs.h"
#include "pictures/svg/engine/svgellipse.h"
#include "pictures/svg/engine/svgg.h"
#include "pictures/svg/engine/svghandler.h"
#include "pictures/svg/engine/svgimage.h"
#include "pictures/svg/engine/svgline.h"
#include "pictures/svg/engine/svgpath.h"
#include "pictures/svg/engine/svgpolygon.h"
#include "pictures/svg/engine/svgpolyline.h"
#include "pictures/svg/engine/svgrect.h"
#include "pictures/svg/engine/svgswitch.h"
#include "pictures/svg/engine/svgtext.h"
#include "pictures/svg/engine/svgtinydocument.h"
#include "pictures/svg/engine/svguse.h"

#include "core/boundedimage.h"

#include <QXmlStreamAttributes>

#include <cmath>

namespace vsvg {

namespace {

// Images are read only when their header promises no more pixels on a side.
constexpr int maximumImageSide = 8192;
constexpr int viewBoxParts = 4;

// An absent attribute gives an empty view, so callers that must tell "not given" from a number
// test isEmpty() first. The view points into `attributes` and must not outlive them.
QStringView value(const QXmlStreamAttributes &attributes, QLatin1String name)
{
    return attributes.value(name);
}

// For attributes read as bare numbers: no unit is looked at and no conversion to pixels takes
// place, unlike pixels().
double number(const QXmlStreamAttributes &attributes, QLatin1String name)
{
    return readNumber(value(attributes, name));
}

// The unit found by readLength() goes straight into lengthToPixels(), so the caller gets pixels
// and never sees which unit the picture used. The handler goes along because it holds the default
// length unit that createSvgNode() sets.
double pixels(const QXmlStreamAttributes &attributes, QLatin1String name,
              const QSvgHandler *handler)
{
    LengthUnit unit = LengthUnit::Other;
    const double length = readLength(value(attributes, name), &unit, handler);
    return lengthToPixels(length, unit);
}

// A length's number as it stands, whatever its unit.
double plainLength(const QXmlStreamAttributes &attributes, QLatin1String name,
                   const QSvgHandler *handler)
{
    LengthUnit unit = LengthUnit::Other;
    return readLength(value(attributes, name), &unit, handler);
}

// `x` and `y` as numbers, `width` and `height` as lengths in pixels.
QRectF box(const QXmlStreamAttributes &attributes, const QSvgHandler *handler)
{
    // Only the two sizes go through unit conversion. Nothing is checked here: createRectNode()
    // rejects negative sizes before it calls this, createImageNode() rejects infinite ones
    // afterwards.
    return {number(attributes, QLatin1String("x")), number(attributes, QLatin1String("y")),
            pixels(attributes, QLatin1String("width"), handler),
            pixels(attributes, QLatin1String("height"), handler)};
}

// The root's `width` or `height` in pixels, a length in pt as it stands; false when absent.
// `unit` takes the length's unit.
bool readRootLength(const QXmlStreamAttributes &attributes, QLatin1String name,
                    const QSvgHandler *handler, double *length, LengthUnit *unit)
{
    // On false neither `length` nor `unit` is touched, so the caller's starting values stay in
    // force.
    const QStringView text = value(attributes, name);
    if (text.isEmpty())
        return false;
    *length = readLength(text, unit, handler);
    // A pt length is handed on unconverted: width="72pt" makes the document 72 wide, and
    // createSvgNode() converts it to pixels only for the view box it derives.
    if (*unit != LengthUnit::Pt)
        *length = lengthToPixels(*length, *unit);
    return true;
}

// The four lists stay independent and may differ in length; an absent attribute contributes
// whatever readNumberList() makes of an empty view. Shared by text, textArea and tspan.
QSvgTextPositions textPositions(const QXmlStreamAttributes &attributes)
{
    return {readNumberList(value(attributes, QLatin1String("x"))),
            readNumberList(value(attributes, QLatin1String("y"))),
            readNumberList(value(attributes, QLatin1String("dx"))),
            readNumberList(value(attributes, QLatin1String("dy")))};
}

// Climbs the parent links from `node` up to the root, starting with `node` itself. A null
// candidate gives false, because the loop ends before null is ever compared.
bool isAncestorOrSelf(const QSvgNode *candidate, const QSvgNode *node)
{
    for (; node; node = node->parent()) {
        if (node == candidate)
            return true;
    }
    return false;
}

// A reference as the log shows it: inline data can be long.
QByteArray shown(const QString &reference)
{
    // Counted in characters of the reference, before the conversion to the local encoding: a
    // reference of 200 is shown whole, one of 201 is cut to 200 and gets the dots.
    constexpr int shownLength = 200;
    if (reference.size() <= shownLength)
        return reference.toLocal8Bit();
    return reference.left(shownLength).toLocal8Bit() + "...";
}

// Decodes under two limits at once, 8192 pixels on a side and 8192 * 8192 = 67108864 pixels in
// all. The reference serves the log alone. A refusal is logged here, but the caller still has to
// test the image for null.
QImage decodeImage(const QByteArray &bytes, const QString &reference)
{
    boundedimage::Refusal refusal = boundedimage::Refusal::None;
    const QImage image = boundedimage::decode(
        bytes, {qint64(maximumImageSide) * maximumImageSide, maximumImageSide, false}, &refusal);
    if (refusal == boundedimage::Refusal::NotRaster)
        qCWarning(lcSvg, "image %s refused: it is not a raster image",
                  shown(reference).constData());
    else if (refusal == boundedimage::Refusal::Size)
        qCWarning(lcSvg, "image %s refused: its size is unknown or above %d pixels on a side",
                  shown(reference).constData(), maximumImageSide);
    return image;
}

} // namespace

// An empty `id` counts as absent, so `xml:id` is then consulted. With neither present the result
// is an empty string.
QString elementId(const QXmlStreamAttributes &attributes)
{
    const QStringRef id = attributes.value(QLatin1String("id"));
    if (!id.isEmpty())
        return id.toString();
    return attributes.value(QLatin1String("xml:id")).toString();
}

// Builds the root, so the parent argument goes unused. Size and view box are settled separately:
// the size comes from `width` and `height`, the view box from its own attribute or, when that is
// absent, from the size.
QSvgNode *createSvgNode(QSvgNode *, const QXmlStreamAttributes &attributes, QSvgHandler *handler)
{
    auto *document = new QSvgTinyDocument;
    LengthUnit unit = LengthUnit::Other;
    double width = 0;
    double height = 0;
    if (readRootLength(attributes, QLatin1String("width"), handler, &width, &unit))
        document->setWidth(saturatedInt(width), unit == LengthUnit::Percent);
    if (readRootLength(attributes, QLatin1String("height"), handler, &height, &unit))
        document->setHeight(saturatedInt(height), unit == LengthUnit::Percent);

    // A copy, since the loop below overwrites its separators in place.
    QString viewBox = value(attributes, QLatin1String("viewBox")).toString();
    if (!viewBox.isEmpty()) {
        for (QChar &c : viewBox) {
            if (c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n') ||
                c == QLatin1Char('\t'))
                c = QLatin1Char(',');
        }
        // Blanks have become commas, and empty parts are skipped, so mixed separators work: "0 0,
        // 100 50" turns into "0,0,,100,50" and still yields four parts. With any other number of
        // parts no view box is set, and the size is not used in its place either.
        const QVector<QStringRef> parts = viewBox.splitRef(QLatin1Char(','), Qt::SkipEmptyParts);
        if (parts.size() == viewBoxParts) {
            LengthUnit ignored = LengthUnit::Other;
            document->setViewBox(QRectF(readLength(parts[0].trimmed(), &ignored, handler),
                                        readLength(parts[1].trimmed(), &ignored, handler),
                                        readLength(parts[2].trimmed(), &ignored, handler),
                                        readLength(parts[3].trimmed(), &ignored, handler)));
        }
    } else if (width != 0 && height != 0) {
        // The unit of the last length read decides for both.
        if (unit == LengthUnit::Pt) {
            width = lengthToPixels(width, LengthUnit::Pt);
            height = lengthToPixels(height, LengthUnit::Pt);
        }
        // Without a viewBox attribute one user unit is one pixel: width="200" and height="100" in
        // px give the box 0, 0, 200, 100. If either size is absent or zero, no box is set.
        document->setViewBox(QRectF(0, 0, width, height));
    }
    // Has to come after the root's own lengths are read, since those readings are handed the same
    // handler. Elements read later find px as the default.
    handler->setDefaultLengthUnit(LengthUnit::Px);
    return document;
}

// Groups, defs and switches take nothing from their attributes here; the new node just receives
// its parent.
QSvgNode *createGNode(QSvgNode *parent, const QXmlStreamAttributes &, QSvgHandler *)
{
    return new QSvgG(parent);
}

QSvgNode *createDefsNode(QSvgNode *parent, const QXmlStreamAttributes &, QSvgHandler *)
{
    return new QSvgDefs(parent);
}

QSvgNode *createSwitchNode(QSvgNode *parent, const QXmlStreamAttributes &, QSvgHandler *)
{
    return new QSvgSwitch(parent);
}

// The node wants the bounding box, not centre and radius: cx 50, cy 40, r 10 become the box at 40,
// 30 with both sides 20.
QSvgNode *createCircleNode(QSvgNode *parent, const QXmlStreamAttributes &attributes, QSvgHandler *)
{
    const double cx = number(attributes, QLatin1String("cx"));
    const double cy = number(attributes, QLatin1String("cy"));
    const double r = number(attributes, QLatin1String("r"));
    return new QSvgCircle(parent, QRectF(cx - r, cy - r, 2 * r, 2 * r));
}

// As for the circle, with a half side per axis: cx 50, cy 40, rx 20, ry 10 become the box at 30,
// 30, 40 wide and 20 high.
QSvgNode *createEllipseNode(QSvgNode *parent, const QXmlStreamAttributes &attributes, QSvgHandler *)
{
    const double cx = number(attributes, QLatin1String("cx"));
    const double cy = number(attributes, QLatin1String("cy"));
    const double rx = number(attributes, QLatin1String("rx"));
    const double ry = number(attributes, QLatin1String("ry"));
    return new QSvgEllipse(parent, QRectF(cx - rx, cy - ry, 2 * rx, 2 * ry));
}

// Reads the bytes, decodes them, then checks the result; a null return at any stage means the
// element gets no node. The bytes live only for the length of this call, the node receives the
// decoded image.
QSvgNode *createImageNode(QSvgNode *parent, const QXmlStreamAttributes &attributes,
                          QSvgHandler *handler)
{
    const QRectF bounds = box(attributes, handler);
    const QString reference = attributes.value(QLatin1String("xlink:href")).toString().trimmed();

    QByteArray bytes;
    QImage image;
    switch (handler->resources().read(reference, &bytes)) {
    case PictureResources::Status::Read:
        image = decodeImage(bytes, reference);
        break;
    // Leaves `image` null, so the common test below ends the call, as it does for a missing
    // resource or a failed decoding.
    case PictureResources::Status::Unrecognized:
        qCDebug(lcSvg, "QSvgHandler::createImageNode: Unrecognized inline image format!");
        break;
    case PictureResources::Status::Refused:
        // Pictures come from the server: they never name a local file.
        qCWarning(lcSvg, "couldn't create image from %s", shown(reference).constData());
        // Returns at once instead of going on to the null test, which would log the same reference
        // a second time.
        return nullptr;
    case PictureResources::Status::Missing:
        break;
    }
    if (image.isNull()) {
        qCDebug(lcSvg, "couldn't create image from %s", shown(reference).constData());
        return nullptr;
    }
    // A size attribute can be a number too large for later arithmetic. Infinity and NaN are
    // stopped here, before a node holds them; zero and negative sizes pass.
    if (!std::isfinite(bounds.width()) || !std::isfinite(bounds.height())) {
        qCWarning(lcSvg, "image %s refused: its size is out of range",
                  shown(reference).constData());
        return nullptr;
    }
    // Qt's raster painting works fastest on premultiplied alpha, so the conversion is paid once
    // here instead of at each paint. Images in other formats are kept as they are.
    if (image.format() == QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return new QSvgImage(parent, image, bounds);
}

QSvgNode *createLineNode(QSvgNode *parent, const QXmlStreamAttributes &attributes, QSvgHandler *)
{
    return new QSvgLine(parent, QLineF(number(attributes, QLatin1String("x1")),
                                       number(attributes, QLatin1String("y1")),
                                       number(attributes, QLatin1String("x2")),
                                       number(attributes, QLatin1String("y2"))));
}

QSvgNode *createPathNode(QSvgNode *parent, const QXmlStreamAttributes &attributes, QSvgHandler *)
{
    QPainterPath path;
    // Winding is SVG's default fill rule, while a new QPainterPath starts with odd-even.
    // QSvgPath::draw() later sets the rule from the current style.
    path.setFillRule(Qt::WindingFill);
    // What was read before an unknown command is drawn.
    readPathData(value(attributes, QLatin1String("d")), path);
    // The path must be complete by now: the QSvgPath constructor takes its bounding rectangle once
    // and keeps it.
    return new QSvgPath(parent, path);
}

QSvgNode *createPolygonNode(QSvgNode *parent, const QXmlStreamAttributes &attributes, QSvgHandler *)
{
    return new QSvgPolygon(parent, readPoints(value(attributes, QLatin1String("points"))));
}

QSvgNode *createPolylineNode(QSvgNode *parent, const QXmlStreamAttributes &attributes,
                             QSvgHandler *)
{
    return new QSvgPolyline(parent, readPoints(value(attributes, QLatin1String("points"))));
}

QSvgNode *createRectNode(QSvgNode *parent, const QXmlStreamAttributes &attributes,
                         QSvgHandler *handler)
{
    // A width or height that is negative or no length at all is an error in the picture: the
    // rectangle is not drawn.
    for (const QLatin1String name : {QLatin1String("width"), QLatin1String("height")}) {
        const QStringView text = value(attributes, name);
        // An absent size is no error, so it does not stop the rectangle.
        if (text.isEmpty())
            continue;
        LengthUnit unit = LengthUnit::Other;
        bool whole = false;
        const double length = readLength(text, &unit, handler, &whole);
        // `whole` tells a real length from text that merely begins like one. Either fault, such as
        // width="-5", ends the call before box() reads the values again.
        if (!whole || length < 0) {
            qCWarning(lcSvg, "rect with %s \"%s\" is not drawn", name.data(),
                      qPrintable(text.toString()));
            return nullptr;
        }
    }
    const QRectF rect = box(attributes, handler);
    const double width = rect.width();
    const double height = rect.height();
    const QStringView rxText = value(attributes, QLatin1String("rx"));
    const QStringView ryText = value(attributes, QLatin1String("ry"));
    // A radius reaches at most half its side: with width 100 an rx of 80 becomes 50. The texts are
    // kept beside the numbers because a radius of 0 that was given differs from one that was left
    // out.
    double rx = std::min(readNumber(rxText), width / 2);
    double ry = std::min(readNumber(ryText), height / 2);
    if (!rxText.isEmpty() && ryText.isEmpty())
        ry = rx;
    else if (!ryText.isEmpty() && rxText.isEmpty())
        rx = ry;

    // Radii are percentages of the half sides; a rectangle without area has square corners.
    int rxPercent = 0;
    int ryPercent = 0;
    // Guards the divisions by the half sides. A 200 by 100 rectangle with rx 25 and ry 10 gets 25
    // * 100 / 100 = 25 and 10 * 100 / 50 = 20 percent.
    if (width != 0 && height != 0) {
        constexpr double percent = 100;
        rxPercent = saturatedInt(rx * percent / (width / 2));
        ryPercent = saturatedInt(ry * percent / (height / 2));
    }
    return new QSvgRect(parent, rect, rxPercent, ryPercent);
}

QSvgNode *createTextNode(QSvgNode *parent, const QXmlStreamAttributes &attributes,
                         QSvgHandler *handler)
{
    // `x` and `y` are read twice: here as one length each for the text's origin, with the unit
    // dropped, and below as number lists, which can hold several values.
    auto *text =
        new QSvgText(parent, QPointF(plainLength(attributes, QLatin1String("x"), handler),
                                     plainLength(attributes, QLatin1String("y"), handler)));
    text->setPositions(textPositions(attributes));
    return text;
}

QSvgNode *createTextAreaNode(QSvgNode *parent, const QXmlStreamAttributes &attributes,
                             QSvgHandler *handler)
{
    // The cast holds because createTextNode() returns a QSvgText on every path, never null.
    // Changing what it creates would break this line.
    auto *text = static_cast<QSvgText *>(createTextNode(parent, attributes, handler));
    text->setTextArea(QSizeF(plainLength(attributes, QLatin1String("width"), handler),
                             plainLength(attributes, QLatin1String("height"), handler)));
    return text;
}

QSvgNode *createTspanNode(QSvgNode *parent, const QXmlStreamAttributes &attributes, QSvgHandler *)
{
    auto *tspan = new QSvgTspan(parent, true);
    // A tspan has no origin of its own here; it gets the same four lists as a text and nothing
    // else.
    tspan->setPositions(textPositions(attributes));
    return tspan;
}

// Resolves the link while the document is still being read, so the target must stand earlier in
// the picture. Null comes back when nothing is found, when the target contains this element, or
// when the handler does not admit it.
QSvgNode *createUseNode(QSvgNode *parent, const QXmlStreamAttributes &attributes,
                        QSvgHandler *handler)
{
    // Drops the leading '#': "#wheel" looks up "wheel". `xlink:href` wins; plain `href` is
    // consulted only when the first leaves nothing.
    QString link = attributes.value(QLatin1String("xlink:href")).toString().mid(1);
    if (link.isEmpty())
        link = attributes.value(QLatin1String("href")).toString().mid(1);

    QSvgNode *target = nullptr;
    // The test must precede the cast, since only structure nodes have findNamedNode(). Under any
    // other parent the target stays null and the link is reported as not found.
    if (QSvgNode::isStructure(parent))
        target = static_cast<QSvgStructureNode *>(parent)->findNamedNode(link);
    // Only nodes read before can be found; one that is still open contains this use.
    if (target && isAncestorOrSelf(target, parent))
        target = nullptr;
    if (!target) {
        qCWarning(lcSvg, "link %s hasn't been detected!", qPrintable(link));
        return nullptr;
    }
    // Asked only once the target is known to be valid, and before the node exists, so a refusal
    // leaves nothing to clean up.
    if (!handler->admitUse(target))
        return nullptr;

    QPointF start;
    const QStringView x = value(attributes, QLatin1String("x"));
    const QStringView y = value(attributes, QLatin1String("y"));
    // With both absent the start stays at 0, 0; one of them is enough for both to be read.
    if (!x.isEmpty() || !y.isEmpty())
        start = QPointF(pixels(attributes, QLatin1String("x"), handler),
                        pixels(attributes, QLatin1String("y"), handler));
    return new QSvgUse(start, parent, target);
}

// Has the same signature as the other factories and gives the null they use for an element without
// a node.
QSvgNode *createNoNode(QSvgNode *, const QXmlStreamAttributes &, QSvgHandler *)
{
    return nullptr;
}

} // namespace vsvg

// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svgattributeset.h"

#include "pictures/svg/engine/logging.h"
#include "pictures/svg/engine/svgcompopstyle.h"
#include "pictures/svg/engine/svgfillstyle.h"
#include "pictures/svg/engine/svgfontstyle.h"
#include "pictures/svg/engine/svghandler.h"
#include "pictures/svg/engine/svgopacitystyle.h"
#include "pictures/svg/engine/svgstrokestyle.h"
#include "pictures/svg/engine/svgtinydocument.h"
#include "pictures/svg/engine/svgtransformstyle.h"
#include "pictures/svg/engine/svgvaluereaders.h"

#include <QXmlStreamAttributes>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace vsvg {

namespace {

// Gathers what one element says about its look as views into text, then turns those views into
// style properties and settings of a node. The constructor fills the fields, first from the style
// attribute and then from the element's own attributes, and finds presentation fields through a
// table of names. applyTo reads the fields, so it must run while the attribute texts still exist.
// It handles the colour first, because fill and stroke may ask the handler for the current colour.
// An empty field counts as not given.
constexpr int cssNormalWeight = 400;
constexpr int cssBoldWeight = 700;

using Field = QStringView QSvgAttributeSet::*;

// The pointer to member names a field without naming an object, so one static table can serve
// every attribute set.
struct FieldName
{
    QLatin1String name;
    Field field;
};

// The presentation attributes.
const std::array<FieldName, 28> &presentationNames()
{
    // The array size must match the number of rows. Too many rows do not compile, but too few
    // would leave entries with an empty name, and presentationField reads the first character of
    // each name when it builds its groups.
    static const std::array<FieldName, 28> names = {{
        {QLatin1String("color"), &QSvgAttributeSet::color},
        {QLatin1String("color-opacity"), &QSvgAttributeSet::colorOpacity},
        {QLatin1String("comp-op"), &QSvgAttributeSet::compOp},
        {QLatin1String("display"), &QSvgAttributeSet::display},
        {QLatin1String("fill"), &QSvgAttributeSet::fill},
        {QLatin1String("fill-opacity"), &QSvgAttributeSet::fillOpacity},
        {QLatin1String("fill-rule"), &QSvgAttributeSet::fillRule},
        {QLatin1String("font-family"), &QSvgAttributeSet::fontFamily},
        {QLatin1String("font-size"), &QSvgAttributeSet::fontSize},
        {QLatin1String("font-style"), &QSvgAttributeSet::fontStyle},
        {QLatin1String("font-variant"), &QSvgAttributeSet::fontVariant},
        {QLatin1String("font-weight"), &QSvgAttributeSet::fontWeight},
        {QLatin1String("offset"), &QSvgAttributeSet::offset},
        {QLatin1String("opacity"), &QSvgAttributeSet::opacity},
        {QLatin1String("stop-color"), &QSvgAttributeSet::stopColor},
        {QLatin1String("stop-opacity"), &QSvgAttributeSet::stopOpacity},
        {QLatin1String("stroke"), &QSvgAttributeSet::stroke},
        {QLatin1String("stroke-dasharray"), &QSvgAttributeSet::strokeDashArray},
        {QLatin1String("stroke-dashoffset"), &QSvgAttributeSet::strokeDashOffset},
        {QLatin1String("stroke-linecap"), &QSvgAttributeSet::strokeLineCap},
        {QLatin1String("stroke-linejoin"), &QSvgAttributeSet::strokeLineJoin},
        {QLatin1String("stroke-miterlimit"), &QSvgAttributeSet::strokeMiterLimit},
        {QLatin1String("stroke-opacity"), &QSvgAttributeSet::strokeOpacity},
        {QLatin1String("stroke-width"), &QSvgAttributeSet::strokeWidth},
        {QLatin1String("text-anchor"), &QSvgAttributeSet::textAnchor},
        {QLatin1String("transform"), &QSvgAttributeSet::transform},
        {QLatin1String("vector-effect"), &QSvgAttributeSet::vectorEffect},
        {QLatin1String("visibility"), &QSvgAttributeSet::visibility},
    }};
    return names;
}

bool isInherit(QStringView value)
{
    // The match is exact, so capitals or surrounding spaces do not count. On a match the paint,
    // stroke and font code skips its setter, and the new property gets no value for that
    // attribute.
    return value == QLatin1String("inherit");
}

// Half of a dash pattern is repeated when its length is odd, as SVG asks.
QVector<double> evenDashes(QVector<double> dashes)
{
    // A pattern of 5, 3, 2 becomes 5, 3, 2, 5, 3, 2, so that dashes and gaps pair up. An even or
    // empty list comes back unchanged.
    if (dashes.size() % 2 != 0)
        dashes += QVector<double>(dashes);
    return dashes;
}

// The fill or stroke paint: a link to a named solid colour or gradient (or one still to be
// resolved), "none", or a colour.
void applyPaint(QSvgPaintStyle *property, QStringView paint, const QSvgNode *node,
                const QSvgHandler *handler)
{
    if (isInherit(paint))
        return;
    constexpr int urlLength = 3;
    // The text after the three letters is handed on with its brackets, so url(#a) passes (#a) to
    // the link reader. A bare "url" is too short to be a link and goes on to the colour reading.
    if (paint.size() > urlLength && paint.startsWith(QLatin1String("url"))) {
        const QString id = readPaintLink(paint.mid(urlLength));
        if (QSvgFillStyleProperty *server = node->findNamedFill(id)) {
            // A name that belongs to some other kind of fill style sets no paint, and it is not
            // kept as an open link either.
            const QSvgStyleProperty::Kind kind = server->kind();
            if (kind == QSvgStyleProperty::Kind::SolidColor
                || kind == QSvgStyleProperty::Kind::Gradient)
                property->setPaintServer(server);
        } else {
            // The definition may follow further down in the document, so the name is kept and
            // marked as unresolved.
            property->setPaintLinkId(id);
            property->setLinkResolved(false);
        }
        return;
    }
    if (paint == QLatin1String("none")) {
        // The word "none" is stored as a real value, a brush that paints nothing. That differs
        // from an unreadable colour below, which stores no paint at all.
        property->setPaint(QBrush(Qt::NoBrush));
        return;
    }
    if (handler && paint == QLatin1String("currentColor")) {
        // The origin travels with the colour; applyTo gives the handler the node together with the
        // colour it pushes. Without a handler the word falls through to readColor.
        property->setCurrentColor(handler->currentColor(), handler->currentColorOrigin());
        return;
    }
    const QColor color = readColor(paint, handler);
    if (color.isValid())
        property->setPaint(QBrush(color));
}

double fontSizeKeyword(QStringView size)
{
    struct Keyword
    {
        QLatin1String name;
        double points;
    };
    static const std::array<Keyword, 7> keywords = {{
        {QLatin1String("xx-small"), 6.9},
        {QLatin1String("x-small"), 8.3},
        {QLatin1String("x-large"), 17.3},
        {QLatin1String("xx-large"), 20.7},
        {QLatin1String("small"), 10},
        {QLatin1String("medium"), 12},
        {QLatin1String("large"), 14.4},
    }};
    for (const Keyword &keyword : keywords) {
        // Whole words are compared, so the order of the rows does not matter and "small" does not
        // catch "smaller".
        if (size == keyword.name)
            return keyword.points;
    }
    return 0;                                      // "smaller", "larger" and the like
}

QPointF pictureMovePoint(QStringView text, const QPointF &unchanged)
{
    // The search starts at the second character, so a text whose only comma comes first counts as
    // no point. An empty text has no comma either, and in both cases the caller's old point is
    // returned.
    if (text.indexOf(QLatin1Char(','), 1) < 0)
        return unchanged;
    const QString value = text.toString();
    const auto number = [](const QString &part) {
        bool ok = false;
        const double v = part.toDouble(&ok);
        // A part that is no finite number becomes 0 without spoiling the other one: "10,abc" gives
        // (10, 0). Text after a second comma is ignored, so "1,2,3" gives (1, 2).
        return ok && std::isfinite(v) ? v : 0.0;
    };
    return {number(value.section(QLatin1Char(','), 0, 0)),
            number(value.section(QLatin1Char(','), 1, 1))};
}

} // namespace

QSvgAttributeSet::QSvgAttributeSet(const QXmlStreamAttributes &attributes, QSvgHandler *handler)
{
    Q_ASSERT(handler);
    const QStringRef style = attributes.value(QLatin1String("style"));
    if (!style.isEmpty()) {
        // The declarations are kept in a member because the fields set below only point into their
        // texts. A local list would leave those views dangling once the constructor returns.
        handler->splitStyleAttribute(style.toString(), &m_declarations);
        // The vector is complete: views into its texts stay valid.
        for (const CssDeclaration &declaration : m_declarations) {
            // Declarations whose name is not in the table are passed over.
            if (QStringView *field = presentationField(declaration.name))
                *field = declaration.value;
        }
    }
    // This loop runs second and overwrites, so for a name given both ways the element's own
    // attribute replaces the value from the style text, even when the attribute is empty. The
    // order of the attributes does not matter for the id: "id" always overwrites, while "xml:id"
    // is taken only when no id is set yet.
    for (const QXmlStreamAttribute &attribute : attributes) {
        const QStringRef name = attribute.qualifiedName();
        if (name.isEmpty())
            continue;
        const QStringRef value = attribute.value();
        if (QStringView *field = presentationField(name))
            *field = value;
        else if (equalsAscii(name, QLatin1String("id")))
            id = value;
        else if (equalsAscii(name, QLatin1String("xml:id")) && id.isEmpty())
            id = value;
        else if (equalsAscii(name, QLatin1String("actions")))
            actions = value;
        else if (equalsAscii(name, QLatin1String("tooltipsource")))
            tooltipSource = value;
        else if (equalsAscii(name, QLatin1String("movefrom")))
            moveFrom = value;
        else if (equalsAscii(name, QLatin1String("moveto")))
            moveTo = value;
    }
}

// Returns the address of the matching field of this object, so that the caller can write to it, or
// null when the name is no presentation attribute.
QStringView *QSvgAttributeSet::presentationField(QStringView name)
{
    // Names grouped by their first character: most attributes of an element (x, width, d,
    // points ...) find no group at all.
    constexpr int groups = 128;
    using Group = std::vector<const FieldName *>;
    // Built once, on the first call. The groups hold pointers into the static array of
    // presentationNames, which lives until the program ends, so they stay valid. "fill-rule", for
    // example, lands in group 102, the code of "f", next to "fill" and the font names.
    static const std::array<Group, groups> byFirst = [] {
        std::array<Group, groups> table;
        for (const FieldName &entry : presentationNames())
            table[uchar(entry.name.at(0).toLatin1())].push_back(&entry);
        return table;
    }();
    // Both tests guard the lines below: an empty name has no first character, and a character code
    // of 128 or more would index past the table.
    if (name.isEmpty() || name.front().unicode() >= groups)
        return nullptr;
    for (const FieldName *entry : byFirst[name.front().unicode()]) {
        if (equalsAscii(name, entry->name))
            return &(this->*(entry->field));
    }
    return nullptr;
}

// The parent must have had its visibility set before this runs, since a node without its own value
// copies the parent's state at this moment. Each property is appended with the element's id.
void QSvgAttributeSet::applyTo(QSvgNode *node, QSvgHandler *handler) const
{
    if (!color.isEmpty()) {
        const QColor own = readColorWithOpacity(color, colorOpacity, handler);
        if (own.isValid() && handler) {
            // Popping before pushing replaces the current entry instead of adding a second one, so
            // whoever pops it later still finds one entry for this element. An invalid colour
            // leaves the handler's current colour in force.
            handler->popColor();
            handler->pushColor(own, node);
        }
    }
    applyFill(node, handler);
    applyStroke(node, handler);
    applyFont(node, handler);

    if (!transform.isEmpty()) {
        const QTransform matrix = readTransform(transform.trimmed());
        // An identity matrix would change nothing, so no property is made for it.
        if (!matrix.isIdentity())
            node->appendProperty(new QSvgTransformStyle(matrix), id.toString());
    }

    // A node without a parent falls to the other branch, where an empty value or "inherit" makes
    // it visible, as does any word but "hidden" and "collapse".
    if (node->parent() && (visibility.isEmpty() || isInherit(visibility)))
        node->setVisible(node->parent()->isVisible());
    else
        node->setVisible(visibility != QLatin1String("hidden")
                         && visibility != QLatin1String("collapse"));

    if (!opacity.isEmpty()) {
        bool ok = false;
        const double value = opacity.trimmed().toString().toDouble(&ok);
        // Values outside the range are clamped, so 1.7 becomes 1 and -0.5 becomes 0. Text that is
        // no number adds no property.
        if (ok)
            node->appendProperty(new QSvgOpacityStyle(qBound(0.0, value, 1.0)), id.toString());
    }

    const QStringView mode = compOp.trimmed();
    // An unknown word still adds a property, because readCompositionMode answers with source-over
    // for it.
    if (!mode.isEmpty())
        node->appendProperty(new QSvgCompOpStyle(readCompositionMode(mode)), id.toString());

    applyPictureAttributes(node);
}

void QSvgAttributeSet::applyFill(QSvgNode *node, QSvgHandler *handler) const
{
    if (fill.isEmpty() && fillRule.isEmpty() && fillOpacity.isEmpty())
        return;
    // Created only after the check above, so an element that says nothing about its fill gets no
    // property. Any one of the three attributes is enough; the other values then stay as the
    // property's constructor left them.
    auto *property = new QSvgFillStyle;
    if (!fillRule.isEmpty() && !isInherit(fillRule)) {
        // Any other word leaves the rule unset.
        if (fillRule == QLatin1String("evenodd"))
            property->setFillRule(Qt::OddEvenFill);
        else if (fillRule == QLatin1String("nonzero"))
            property->setFillRule(Qt::WindingFill);
    }
    // "inherit" has to be caught before the number is read. The bound keeps the result within 0
    // and 1, so 1.5 is stored as 1.
    if (!fillOpacity.isEmpty() && !isInherit(fillOpacity))
        property->setFillOpacity(qBound(0.0, readNumber(fillOpacity), 1.0));
    if (!fill.isEmpty())
        applyPaint(property, fill, node, handler);
    node->appendProperty(property, id.toString());
}

void QSvgAttributeSet::applyStroke(QSvgNode *node, QSvgHandler *handler) const
{
    // One given attribute is enough to make a property. A new stroke attribute has to be added to
    // this test as well, or an element that carries only that one would be skipped.
    if (stroke.isEmpty() && strokeDashArray.isEmpty() && strokeDashOffset.isEmpty()
        && strokeLineCap.isEmpty() && strokeLineJoin.isEmpty() && strokeMiterLimit.isEmpty()
        && strokeOpacity.isEmpty() && strokeWidth.isEmpty() && vectorEffect.isEmpty())
        return;
    auto *property = new QSvgStrokeStyle;
    if (!stroke.isEmpty())
        applyPaint(property, stroke, node, handler);
    // The width comes before the dashes, which are then stored in pen widths.
    if (!strokeWidth.isEmpty() && !isInherit(strokeWidth)) {
        LengthUnit unit = LengthUnit::Px;
        property->setWidth(readLength(strokeWidth, &unit, handler));
    }
    if (!strokeDashArray.isEmpty() && !isInherit(strokeDashArray)) {
        // The word is told apart from a list before any numbers are read, and it has its own
        // setter, so "none" is not the same as giving no dashes.
        if (strokeDashArray == QLatin1String("none"))
            property->setDashArrayNone();
        else
            property->setDashArray(evenDashes(readNumberList(strokeDashArray)));
    }
    // These keyword chains need no test for "inherit" or an empty text: neither matches a word, so
    // no setter is called.
    if (strokeLineJoin == QLatin1String("miter"))
        property->setLineJoin(Qt::SvgMiterJoin);
    else if (strokeLineJoin == QLatin1String("round"))
        property->setLineJoin(Qt::RoundJoin);
    else if (strokeLineJoin == QLatin1String("bevel"))
        property->setLineJoin(Qt::BevelJoin);
    if (strokeLineCap == QLatin1String("butt"))
        property->setLineCap(Qt::FlatCap);
    else if (strokeLineCap == QLatin1String("round"))
        property->setLineCap(Qt::RoundCap);
    else if (strokeLineCap == QLatin1String("square"))
        property->setLineCap(Qt::SquareCap);
    if (!strokeDashOffset.isEmpty() && !isInherit(strokeDashOffset))
        property->setDashOffset(readNumber(strokeDashOffset));
    // Both words call the setter, because an explicit "none" is a value of its own, while a
    // missing attribute sets nothing.
    if (vectorEffect == QLatin1String("non-scaling-stroke"))
        property->setVectorEffect(true);
    else if (vectorEffect == QLatin1String("none"))
        property->setVectorEffect(false);
    if (!strokeMiterLimit.isEmpty() && !isInherit(strokeMiterLimit))
        property->setMiterLimit(readNumber(strokeMiterLimit));
    if (!strokeOpacity.isEmpty() && !isInherit(strokeOpacity))
        property->setOpacity(qBound(0.0, readNumber(strokeOpacity), 1.0));
    node->appendProperty(property, id.toString());
}

void QSvgAttributeSet::applyFont(QSvgNode *node, QSvgHandler *handler) const
{
    if (fontFamily.isEmpty() && fontSize.isEmpty() && fontStyle.isEmpty() && fontWeight.isEmpty()
        && fontVariant.isEmpty() && textAnchor.isEmpty())
        return;
    // A family that names a font of the document itself gives a property built on that font. In
    // all other cases, such as a node without a document, the plain property is made below.
    QSvgFontStyle *property = nullptr;
    QSvgTinyDocument *doc = node->document();
    if (!fontFamily.isEmpty() && doc) {
        if (QSvgFont *svgFont = doc->svgFont(fontFamily.toString()))
            property = new QSvgFontStyle(svgFont, doc);
    }
    if (!property)
        property = new QSvgFontStyle;

    if (!fontFamily.isEmpty() && !isInherit(fontFamily))
        property->setFamily(fontFamily.trimmed().toString());
    if (!fontSize.isEmpty() && !isInherit(fontSize)) {
        const QChar first = fontSize.at(0);
        // The first letter decides how the size is read. The keywords in the table start with x,
        // s, m or l, while a length such as 12px starts with a digit and goes to readLength. A
        // word like "smaller" takes the keyword path and gives size 0.
        if (first == QLatin1Char('x') || first == QLatin1Char('s') || first == QLatin1Char('m')
            || first == QLatin1Char('l')) {
            property->setSize(fontSizeKeyword(fontSize));
        } else {
            LengthUnit unit = LengthUnit::Px;
            property->setSize(readLength(fontSize, &unit, handler));
        }
    }
    if (fontStyle == QLatin1String("normal"))
        property->setStyle(QFont::StyleNormal);
    else if (fontStyle == QLatin1String("italic"))
        property->setStyle(QFont::StyleItalic);
    else if (fontStyle == QLatin1String("oblique"))
        property->setStyle(QFont::StyleOblique);
    if (!fontWeight.isEmpty() && !isInherit(fontWeight)) {
        // A number is passed on as it is, so "600" stores 600, and the words are compared only
        // when the text is no integer. "bolder" and "lighter" store special constants of
        // QSvgFontStyle instead of a weight from this file. An unknown word sets no weight.
        bool isNumber = false;
        const int weight = fontWeight.toString().toInt(&isNumber);
        if (isNumber)
            property->setWeight(weight);
        else if (fontWeight == QLatin1String("normal"))
            property->setWeight(cssNormalWeight);
        else if (fontWeight == QLatin1String("bold"))
            property->setWeight(cssBoldWeight);
        else if (fontWeight == QLatin1String("bolder"))
            property->setWeight(QSvgFontStyle::bolder);
        else if (fontWeight == QLatin1String("lighter"))
            property->setWeight(QSvgFontStyle::lighter);
    }
    if (fontVariant == QLatin1String("normal"))
        property->setVariant(QFont::MixedCase);
    else if (fontVariant == QLatin1String("small-caps"))
        property->setVariant(QFont::SmallCaps);
    // The anchor is stored as a horizontal alignment: "start" is always left and "end" always
    // right, whatever the direction of the text.
    if (textAnchor == QLatin1String("start"))
        property->setTextAnchor(Qt::AlignLeft);
    else if (textAnchor == QLatin1String("middle"))
        property->setTextAnchor(Qt::AlignHCenter);
    else if (textAnchor == QLatin1String("end"))
        property->setTextAnchor(Qt::AlignRight);
    node->appendProperty(property, id.toString());
}

void QSvgAttributeSet::applyPictureAttributes(QSvgNode *node) const
{
    // For the actions only their presence is recorded, not their text. These flags and the tooltip
    // source are written on every call, so a set without them clears what the node had.
    node->setHasActions(!actions.isEmpty());
    node->setHasTooltip(!tooltipSource.isEmpty());
    node->setTooltipSource(tooltipSource.toString());
    // The node's present point is passed as the fallback, so a missing or unreadable attribute
    // leaves the move as it was.
    node->setMoveFrom(pictureMovePoint(moveFrom, node->moveFrom()));
    node->setMoveTo(pictureMovePoint(moveTo, node->moveTo()));
    const QStringView displayMode = display.trimmed();
    // Without this check an empty value would reach readDisplayMode and come back as Block.
    if (!displayMode.isEmpty())
        node->setDisplayMode(readDisplayMode(displayMode));
}

QPainter::CompositionMode readCompositionMode(QStringView keyword)
{
    struct Mode
    {
        QLatin1String name;
        QPainter::CompositionMode mode;
    };
    static const std::array<Mode, 24> modes = {{
        {QLatin1String("clear"), QPainter::CompositionMode_Clear},
        {QLatin1String("src"), QPainter::CompositionMode_Source},
        {QLatin1String("dst"), QPainter::CompositionMode_Destination},
        {QLatin1String("src-over"), QPainter::CompositionMode_SourceOver},
        {QLatin1String("dst-over"), QPainter::CompositionMode_DestinationOver},
        {QLatin1String("src-in"), QPainter::CompositionMode_SourceIn},
        {QLatin1String("dst-in"), QPainter::CompositionMode_DestinationIn},
        {QLatin1String("src-out"), QPainter::CompositionMode_SourceOut},
        {QLatin1String("dst-out"), QPainter::CompositionMode_DestinationOut},
        {QLatin1String("src-atop"), QPainter::CompositionMode_SourceAtop},
        {QLatin1String("dst-atop"), QPainter::CompositionMode_DestinationAtop},
        {QLatin1String("xor"), QPainter::CompositionMode_Xor},
        {QLatin1String("plus"), QPainter::CompositionMode_Plus},
        {QLatin1String("multiply"), QPainter::CompositionMode_Multiply},
        {QLatin1String("screen"), QPainter::CompositionMode_Screen},
        {QLatin1String("overlay"), QPainter::CompositionMode_Overlay},
        {QLatin1String("darken"), QPainter::CompositionMode_Darken},
        {QLatin1String("lighten"), QPainter::CompositionMode_Lighten},
        {QLatin1String("color-dodge"), QPainter::CompositionMode_ColorDodge},
        {QLatin1String("color-burn"), QPainter::CompositionMode_ColorBurn},
        {QLatin1String("hard-light"), QPainter::CompositionMode_HardLight},
        {QLatin1String("soft-light"), QPainter::CompositionMode_SoftLight},
        {QLatin1String("difference"), QPainter::CompositionMode_Difference},
        {QLatin1String("exclusion"), QPainter::CompositionMode_Exclusion},
    }};
    // A plain search in row order with exact, case-sensitive comparison. The caller has to trim
    // the keyword first, as applyTo does.
    for (const Mode &mode : modes) {
        if (keyword == mode.name)
            return mode.mode;
    }
    qCDebug(lcSvg).noquote() << "Operation:" << keyword.toString() << "is not implemented";
    // Source-over is ordinary painting, so an unknown mode still draws the element.
    return QPainter::CompositionMode_SourceOver;
}

QSvgNode::DisplayMode readDisplayMode(QStringView keyword)
{
    using Mode = QSvgNode::DisplayMode;
    struct Entry
    {
        QLatin1String name;
        Mode mode;
    };
    static const std::array<Entry, 18> modes = {{
        {QLatin1String("inline"), Mode::Inline},
        {QLatin1String("block"), Mode::Block},
        {QLatin1String("list-item"), Mode::ListItem},
        {QLatin1String("run-in"), Mode::RunIn},
        {QLatin1String("compact"), Mode::Compact},
        {QLatin1String("marker"), Mode::Marker},
        {QLatin1String("table"), Mode::Table},
        {QLatin1String("inline-table"), Mode::InlineTable},
        {QLatin1String("table-row-group"), Mode::TableRowGroup},
        {QLatin1String("table-header-group"), Mode::TableHeaderGroup},
        {QLatin1String("table-footer-group"), Mode::TableFooterGroup},
        {QLatin1String("table-row"), Mode::TableRow},
        {QLatin1String("table-column-group"), Mode::TableColumnGroup},
        {QLatin1String("table-column"), Mode::TableColumn},
        {QLatin1String("table-cell"), Mode::TableCell},
        {QLatin1String("table-caption"), Mode::TableCaption},
        {QLatin1String("none"), Mode::None},
        {QLatin1String("inherit"), Mode::Inherit},
    }};
    for (const Entry &entry : modes) {
        if (keyword == entry.name)
            return entry.mode;
    }
    // An unknown word counts as Block and, unlike an unknown composition mode, is not logged.
    // "inherit" is in the table and is returned as a mode of its own; it is not looked up on the
    // parent here.
    return Mode::Block;
}

} // namespace vsvg

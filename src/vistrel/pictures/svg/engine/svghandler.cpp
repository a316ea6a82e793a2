// Copyright (c) Vistrel developers
#include "pictures/svg/engine/svghandler.h"

#include "pictures/svg/engine/logging.h"
#include "pictures/svg/engine/svgattributeset.h"
#include "pictures/svg/engine/svgelements.h"
#include "pictures/svg/engine/svgfactories.h"
#include "pictures/svg/engine/svgfillstyle.h"
#include "pictures/svg/engine/svgstrokestyle.h"
#include "pictures/svg/engine/svgtext.h"
#include "pictures/svg/engine/svgtinydocument.h"
#include "pictures/svg/engine/svguse.h"

#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>

namespace vsvg {

namespace {

// Builds the picture's node tree from an XML stream. `parse` hands each token to the method for
// its kind: `startElement` creates a node, a style property or a side effect and hangs it under
// the innermost open node, and `endElement` undoes the bookkeeping. The colour, whitespace and
// record stacks must stay in step with the open elements, skipped ones included. Paint links are
// resolved after reading, while `admitUse` and `expansion` bound how much the `use` elements may
// draw.
QStringList splitList(QStringView text)
{
    QStringList list;
    if (text.isEmpty())
        return list;
    // Empty parts are dropped, so "a,,b" gives "a" and "b".
    for (const QStringView &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        list.append(part.toString());
    return list;
}

} // namespace

// The attributes every element is asked for, found in one pass over its attributes.
struct QSvgHandler::CoreAttributes
{
    // The fields are views into the attributes' strings, so the attributes must outlive this
    // object.
    explicit CoreAttributes(const QXmlStreamAttributes &attributes)
    {
        for (const QXmlStreamAttribute &attribute : attributes) {
            const QStringView name = attribute.qualifiedName();
            const QStringView value = attribute.value();
            if (equalsAscii(name, QLatin1String("id")))
                id = value;
            else if (equalsAscii(name, QLatin1String("class")))
                className = value;
            else if (equalsAscii(name, QLatin1String("xml:id")))
                xmlId = value;
            else if (equalsAscii(name, QLatin1String("xml:space")))
                space = value;
            else if (equalsAscii(name, QLatin1String("requiredFeatures")))
                features = value;
            else if (equalsAscii(name, QLatin1String("requiredExtensions")))
                extensions = value;
            else if (equalsAscii(name, QLatin1String("systemLanguage")))
                languages = value;
            else if (equalsAscii(name, QLatin1String("requiredFormats")))
                formats = value;
            else if (equalsAscii(name, QLatin1String("requiredFonts")))
                fonts = value;
        }
    }

    /// `id`, else `xml:id`.
    QStringView elementId() const { return id.isEmpty() ? xmlId : id; }

    /// Class, the conditional-processing lists and the id; the fields are always set.
    void applyTo(QSvgNode *node) const
    {
        node->setClassName(className.toString());
        node->setRequiredFeatures(splitList(features));
        node->setRequiredExtensions(splitList(extensions));
        node->setRequiredLanguages(splitList(languages));
        node->setRequiredFormats(splitList(formats));
        node->setRequiredFonts(splitList(fonts));
        node->setId(elementId().toString());
    }

    QStringView id;
    QStringView xmlId;
    QStringView className;
    QStringView space; // null when absent
    QStringView features;
    QStringView extensions;
    QStringView languages;
    QStringView formats;
    QStringView fonts;
};

namespace {

// Every node of a subtree, the spans of its texts included.
void collectSubtree(const QSvgNode *node, QSet<const QSvgNode *> *nodes)
{
    nodes->insert(node);
    if (QSvgNode::isStructure(node)) {
        for (const QSvgNode *child : static_cast<const QSvgStructureNode *>(node)->children())
            collectSubtree(child, nodes);
    }
}

} // namespace

QSvgHandler::QSvgHandler() = default;

QSvgHandler::QSvgHandler(QIODevice *device, const PictureResources &resources)
    : m_ownReader(std::make_unique<QXmlStreamReader>(device))
    , m_resources(resources)
{
    m_reader = m_ownReader.get();
    parse();
}

QSvgHandler::QSvgHandler(const QByteArray &contents, const PictureResources &resources)
    : m_ownReader(std::make_unique<QXmlStreamReader>(contents))
    , m_resources(resources)
{
    m_reader = m_ownReader.get();
    parse();
}

// The caller keeps the reader. `m_ownReader` stays null, and `parse` takes that as the sign to
// stop at a closing `svg` instead of reading to the end of the stream.
QSvgHandler::QSvgHandler(QXmlStreamReader *reader, const PictureResources &resources)
    : m_reader(reader)
    , m_resources(resources)
{
    parse();
}

QSvgHandler::~QSvgHandler() = default;

// A first element other than `svg` leaves no document, so this is false although the reader has no
// error of its own and `errorString` has nothing to say.
bool QSvgHandler::ok() const
{
    return m_document && m_reader && !m_reader->hasError();
}

QString QSvgHandler::errorString() const
{
    return m_reader ? m_reader->errorString() : QString();
}

qint64 QSvgHandler::lineNumber() const
{
    return m_reader ? m_reader->lineNumber() : 0;
}

QColor QSvgHandler::currentColor() const
{
    return m_colorStack.isEmpty() ? QColor(0, 0, 0) : m_colorStack.last();
}

const QSvgNode *QSvgHandler::currentColorOrigin() const
{
    return m_colorOrigins.isEmpty() ? nullptr : m_colorOrigins.last();
}

// The three stacks grow and shrink together. The share count is the number of `popColor` calls the
// entry lasts for, and it starts at one.
void QSvgHandler::pushColor(const QColor &color, const QSvgNode *origin)
{
    m_colorStack.append(color);
    m_colorOrigins.append(origin);
    m_colorShares.append(1);
}

// Counts one more user of the top colour instead of copying it. Three nested elements that only
// inherit leave a single black entry whose count goes 1, 2, 3; the third `popColor` brings it to 0
// and removes the entry from all three stacks.
void QSvgHandler::inheritColor()
{
    if (m_colorShares.isEmpty()) {
        pushColor(QColor(0, 0, 0));
        return;
    }
    ++m_colorShares.last();
}

void QSvgHandler::popColor()
{
    if (m_colorShares.isEmpty())
        return;
    if (--m_colorShares.last() > 0)
        return;
    m_colorShares.removeLast();
    m_colorStack.removeLast();
    m_colorOrigins.removeLast();
}

void QSvgHandler::noteAnimationEnd(int, int endMs)
{
    m_animationEnd = std::max(m_animationEnd, endMs);
}

void QSvgHandler::splitStyleAttribute(const QString &style, QVector<CssDeclaration> *declarations)
{
    m_css.splitDeclarations(style, declarations);
}

// An XML error ends the loop through `atEnd`, and what was read until then stays in `m_document`;
// `ok` is what tells such a partial picture from a whole one. Token kinds without a case, such as
// comments, are passed over.
void QSvgHandler::parse()
{
    // Attributes are looked up by their names as written (`xlink:href`, `xml:space`). The
    // reader's limit on entity expansion stays as it is.
    m_reader->setNamespaceProcessing(false);
    m_inStyle = false;
    bool done = false;
    while (!m_reader->atEnd() && !done) {
        switch (m_reader->readNext()) {
        case QXmlStreamReader::StartElement:
            if (!startElement(m_reader->name(), m_reader->attributes())) {
                delete m_document;
                m_document = nullptr;
                return;
            }
            break;
        case QXmlStreamReader::EndElement:
            endElement(m_reader->name());
            // A caller's reader is left just after the picture.
            done = !m_ownReader && m_reader->name() == QLatin1String("svg");
            break;
        case QXmlStreamReader::Characters:
            characters(m_reader->text());
            break;
        case QXmlStreamReader::ProcessingInstruction:
            processingInstruction(m_reader->processingInstructionTarget(),
                                  m_reader->processingInstructionData());
            break;
        default:
            break;
        }
    }
    // Elements left open by an XML error: subtrees hung nowhere are not kept.
    while (!m_nodes.isEmpty()) {
        // Open nodes that are not detached are only taken off the list, since they already hang in
        // the tree.
        const OpenNode open = m_nodes.takeLast();
        if (open.detached)
            discardDetached(open.node);
    }
    // Runs after reading has finished, so a paint may name a server that stands later in the
    // source than the element using it.
    resolvePaintLinks(m_document);
}

bool QSvgHandler::startElement(QStringView name, const QXmlStreamAttributes &attributes)
{
    const CoreAttributes core(attributes);
    // Both pushes come before any return that lets reading go on, because `endElement` pops a
    // colour share and a whitespace mode for skipped elements too. Moving them below the checks
    // would make an unknown element's end tag pop its parent's entries.
    inheritColor();
    pushWhitespaceMode(core.space);
    if (!m_document && name != QLatin1String("svg"))
        return false;

    const SvgElement *element = findSvgElement(name);
    // `m_records` holds the elements already open, this one not yet counted, so with a limit of 3
    // the fourth nested level is the first to be skipped. Elements below that level find a larger
    // size and are skipped without another warning.
    if (m_records.size() >= maximumDepth) {
        if (m_records.size() == maximumDepth)
            qCWarning(lcSvg, "Elements nested deeper than %d are skipped", maximumDepth);
        element = nullptr;
    }
    // Only the unknown element itself is skipped. A known element inside it is still read and
    // takes the innermost open node as its parent, because a skipped element puts nothing on
    // `m_nodes`.
    if (!element) {
        m_records.append(Record::Skipped);
        return true;
    }

    QSvgNode *parent = m_nodes.isEmpty() ? nullptr : m_nodes.last().node;
    QSvgNode *node = nullptr;
    bool detached = false;
    switch (element->group) {
    case ElementGroup::Structure:
        node = element->node(parent, attributes, this);
        if (!m_document) {
            // Only an element named `svg` gets here without a document, thanks to the check at the
            // top, and the cast relies on that.
            m_document = static_cast<QSvgTinyDocument *>(node);
        } else if (QSvgNode::isStructure(parent)) {
            static_cast<QSvgStructureNode *>(parent)->appendChild(node,
                                                                  core.elementId().toString());
            if (node->kind() == QSvgNode::Kind::Document)
                static_cast<QSvgTinyDocument *>(node)->setEnclosingDocument(parent->document());
        } else {
            // Read all the same, but it and its subtree take no part in the picture.
            detached = true;
        }
        applyAttributes(node, core, attributes);
        break;
    case ElementGroup::Graphics:
        node = element->node(parent, attributes, this);
        // A refused node has already been deleted by `hangGraphicsNode`, so the pointer is cleared
        // and the element is recorded as `Other`.
        if (node && !hangGraphicsNode(parent, node, core.elementId().toString()))
            node = nullptr;
        if (!node)
            break;
        applyAttributes(node, core, attributes);
        // These values come from the reader's stacks, not from the node's attributes. The last
        // whitespace mode is this element's own, since it was pushed before the node was created.
        if (node->kind() == QSvgNode::Kind::Use)
            static_cast<QSvgUse *>(node)->setColor(currentColor(), currentColorOrigin());
        else if (node->kind() == QSvgNode::Kind::Text || node->kind() == QSvgNode::Kind::TextArea)
            static_cast<QSvgText *>(node)->setWhitespaceMode(m_whitespace.last());
        else if (node->kind() == QSvgNode::Kind::Tspan)
            static_cast<QSvgTspan *>(node)->setWhitespaceMode(m_whitespace.last());
        break;
    case ElementGroup::Utility:
        if (!element->utility(parent, attributes, this))
            qCWarning(lcSvg, "Problem parsing %s", qPrintable(name.toString()));
        break;
    case ElementGroup::Style:
        if (QSvgStyleProperty *property = element->style(parent, attributes, this)) {
            // Kept so that the style-utility children can find their property; a style element
            // puts no entry on `m_nodes` that would lead to it.
            m_style = property;
            if (parent)
                parent->appendProperty(property, core.elementId().toString());
        } else {
            qCWarning(lcSvg, "Could not parse node: %s", qPrintable(name.toString()));
        }
        break;
    case ElementGroup::StyleUtility:
        // Passed over without a warning when no style property is current. A child closing inside
        // its style element finds that element's `Other` record on top and leaves `m_style` set;
        // the style element closing inside a node finds a `Node` record and clears it.
        if (m_style && !element->styleUtility(m_style.get(), attributes, this))
            qCWarning(lcSvg, "Problem parsing %s", qPrintable(name.toString()));
        break;
    }

    // Each element leaves exactly one record. `Node` tells `endElement` to take an entry off
    // `m_nodes` as well; with `Other` there is none to take.
    if (node) {
        m_nodes.append({node, detached});
        m_records.append(Record::Node);
    } else {
        m_records.append(Record::Other);
    }
    return true;
}

// Without the attribute an element repeats the enclosing mode, while an invalid value means
// default and not the enclosing mode. Inside a `text` with "preserve", a plain `tspan` preserves
// too, but one with the value "keep" logs a warning and gets the default mode.
void QSvgHandler::pushWhitespaceMode(QStringView space)
{
    WhitespaceMode mode = m_whitespace.isEmpty() ? WhitespaceMode::Default : m_whitespace.last();
    if (space == QLatin1String("preserve")) {
        mode = WhitespaceMode::Preserve;
    } else if (space == QLatin1String("default")) {
        mode = WhitespaceMode::Default;
    } else if (!space.isNull()) {
        qCWarning(lcSvg).noquote()
            << QStringLiteral("\"%1\" is an invalid value for attribute xml:space. Valid values "
                              "are \"preserve\" and \"default\".")
                   .arg(space.toString());
        mode = WhitespaceMode::Default;
    }
    m_whitespace.append(mode);
}

// Takes over the node in either case: it is hung in the tree, or deleted when the result is false,
// and then the caller must not touch it again. A structure node accepts any graphics node, a text
// only a `tspan`.
bool QSvgHandler::hangGraphicsNode(QSvgNode *parent, QSvgNode *node, const QString &id)
{
    if (QSvgNode::isStructure(parent)) {
        static_cast<QSvgStructureNode *>(parent)->appendChild(node, id);
        return true;
    }
    if (parent &&
        (parent->kind() == QSvgNode::Kind::Text || parent->kind() == QSvgNode::Kind::TextArea)) {
        if (node->kind() == QSvgNode::Kind::Tspan) {
            static_cast<QSvgText *>(parent)->addTspan(static_cast<QSvgTspan *>(node));
            return true;
        }
        qCWarning(lcSvg, "'text' or 'textArea' element contains invalid element type.");
    } else {
        qCWarning(lcSvg, "Could not add child element to parent element because the types are "
                         "incorrect.");
    }
    delete node;
    return false;
}

// The order matters: the class and id are on the node before the style sheets are matched against
// it, and the element's own attributes are applied after the declarations of the sheets.
void QSvgHandler::applyAttributes(QSvgNode *node, const CoreAttributes &core,
                                  const QXmlStreamAttributes &attributes)
{
    core.applyTo(node);
    applyStyleSheets(node);
    const QSvgAttributeSet set(attributes, this);
    set.applyTo(node, this);
}

void QSvgHandler::applyStyleSheets(QSvgNode *node)
{
    if (!m_css.hasStyleSheets())
        return;
    QVector<CssDeclaration> declarations;
    m_css.matchingDeclarations(node, CssAdapter::Values::All, &declarations);
    if (declarations.isEmpty())
        return;
    // Matching declarations are rewritten as XML attributes, in the order they were matched, so
    // that sheet values and written attributes go through the same `QSvgAttributeSet` code.
    QXmlStreamAttributes attributes;
    attributes.reserve(declarations.size());
    for (const CssDeclaration &declaration : declarations)
        attributes.append(declaration.name, declaration.value);
    const QSvgAttributeSet set(attributes, this);
    set.applyTo(node, this);
}

void QSvgHandler::endElement(QStringView name)
{
    if (m_records.isEmpty())
        return;
    // Record, whitespace mode and colour share are popped for every element, before the early
    // return for skipped ones, to mirror what `startElement` pushed.
    const Record record = m_records.takeLast();
    m_whitespace.removeLast();
    popColor();
    if (record == Record::Skipped)
        return;
    if (m_inStyle && name == QLatin1String("style"))
        m_inStyle = false;
    if (record == Record::Node) {
        const OpenNode open = m_nodes.takeLast();
        if (open.detached)
            discardDetached(open.node);
        return;
    }
    // The style-utility children of a style element reach its property until it closes.
    if (m_style && !m_records.isEmpty() && m_records.last() != Record::Other)
        m_style = nullptr;
}

void QSvgHandler::discardDetached(QSvgNode *node)
{
    // The nodes are collected and their names forgotten before the delete; otherwise the document
    // could still find a freed node by its id. When the discarded node is itself the document it
    // reports, there is no outside table to tidy.
    QSet<const QSvgNode *> subtree;
    collectSubtree(node, &subtree);
    if (QSvgTinyDocument *document = node->document(); document && document != node)
        document->forgetNamedNodes(subtree);
    // A later node may take a freed node's address.
    m_expansions.clear();
    delete node;
}

void QSvgHandler::characters(QStringView text)
{
    if (m_inStyle) {
        m_css.appendStyleSheet(text.toString());
        return;
    }
    // Text directly inside a skipped element is dropped, even when a text node is open around it.
    if (m_records.isEmpty() || m_records.last() == Record::Skipped || m_nodes.isEmpty())
        return;
    QSvgNode *node = m_nodes.last().node;
    switch (node->kind()) {
    case QSvgNode::Kind::Text:
    case QSvgNode::Kind::TextArea:
        static_cast<QSvgText *>(node)->addText(text.toString());
        break;
    case QSvgNode::Kind::Tspan:
        static_cast<QSvgTspan *>(node)->addText(text.toString());
        break;
    // Other nodes hold no text, so the line breaks and indentation between the children of a group
    // end here.
    default:
        break;
    }
}

void QSvgHandler::processingInstruction(QStringView target, QStringView data)
{
    if (target != QLatin1String("xml-stylesheet"))
        return;
    // The patterns are built once and shared by later calls. The lazy `.+?` stops at the first
    // closing quote, so `type="text/css" href="a.css"` yields `text/css` and `a.css`; with a
    // greedy match the type would run on to the last quote.
    static const QRegularExpression typePattern(QStringLiteral("type=\\\"(.+?)\\\""));
    static const QRegularExpression hrefPattern(QStringLiteral("href=\\\"(.+?)\\\""));
    const QString text = data.toString();
    bool isCss = false;
    for (auto it = typePattern.globalMatch(text); it.hasNext() && !isCss;)
        isCss = it.next().captured(1).toLower() == QLatin1String("text/css");
    if (!isCss)
        return;
    const QString href = hrefPattern.match(text).captured(1);
    QByteArray bytes;
    // A refused sheet is logged, while a missing or unrecognized one is ignored silently; in each
    // case reading goes on without it.
    switch (m_resources.read(href, &bytes)) {
    case PictureResources::Status::Read:
        m_css.appendStyleSheet(QString::fromUtf8(bytes));
        break;
    case PictureResources::Status::Refused:
        qCWarning(lcSvg, "couldn't read style sheet from %s", qPrintable(href));
        break;
    case PictureResources::Status::Missing:
    case PictureResources::Status::Unrecognized:
        break;
    }
}

// Walks the tree from the top and looks up each child's unresolved fill and stroke by id, starting
// from the structure node that holds the child.
void QSvgHandler::resolvePaintLinks(QSvgNode *node)
{
    if (!QSvgNode::isStructure(node))
        return;
    auto *structure = static_cast<QSvgStructureNode *>(node);
    for (QSvgNode *child : structure->children()) {
        for (const auto kind : {QSvgStyleProperty::Kind::Fill, QSvgStyleProperty::Kind::Stroke}) {
            auto *paint = static_cast<QSvgPaintStyle *>(child->findProperty(kind));
            if (!paint || paint->isLinkResolved())
                continue;
            if (QSvgFillStyleProperty *server = structure->findNamedFill(paint->paintLinkId())) {
                paint->setPaintServer(server);
            } else {
                qCWarning(lcSvg, "Could not resolve property : %s",
                          qPrintable(paint->paintLinkId()));
                // A link that leads nowhere paints nothing; the warning is the only other trace of
                // it.
                paint->setPaint(QBrush(Qt::NoBrush));
            }
        }
        resolvePaintLinks(child);
    }
}

// Decides whether a `use` of `link` may be created, and charges its cost when it may. With 3 open
// nodes and a linked subtree 2 deep, the `use` is level 4 and its content reaches level 6, so 6 is
// compared with `maximumDepth`.
bool QSvgHandler::admitUse(const QSvgNode *link)
{
    const Expansion linked = expansion(link);
    // The use sits below the open nodes, and what it draws reaches that much deeper.
    if (m_nodes.size() + 1 + linked.depth > maximumDepth) {
        qCWarning(lcSvg, "use of %s refused: it would draw elements nested deeper than %d",
                  qPrintable(link->id()), maximumDepth);
        return false;
    }
    // The budget is shared by the uses admitted so far, so many small ones can exhaust it as well
    // as one large one. With a limit of 10 and 7 already charged, a link of size 3 still fits and
    // one of size 4 is refused. Comparing with the remainder avoids a sum that could overflow, and
    // a refused `use` is charged nothing.
    if (linked.size > maximumUseExpansion - m_useExpansion) {
        qCWarning(lcSvg, "use of %s refused: the uses would draw more than %d elements",
                  qPrintable(link->id()), maximumUseExpansion);
        return false;
    }
    m_useExpansion += linked.size;
    return true;
}

// Size is the number of elements drawn and depth the number of levels, both counting the node
// itself, so a leaf is {1, 1}. A group of two leaves is {3, 2}, and a `use` of that group {4, 3}.
// A `use` without a link counts as a leaf.
QSvgHandler::Expansion QSvgHandler::expansion(const QSvgNode *node)
{
    // Uses link only to closed subtrees, which never change, so the figures are kept.
    if (const auto it = m_expansions.constFind(node); it != m_expansions.constEnd())
        return it.value();
    Expansion result{1, 1};
    if (node->kind() == QSvgNode::Kind::Use) {
        if (const QSvgNode *link = static_cast<const QSvgUse *>(node)->link()) {
            const Expansion linked = expansion(link);
            result = {1 + linked.size, 1 + linked.depth};
        }
    } else if (QSvgNode::isStructure(node)) {
        for (const QSvgNode *child : static_cast<const QSvgStructureNode *>(node)->children()) {
            const Expansion below = expansion(child);
            // Saturated: anything above the limit is refused all the same.
            result.size = std::min(maximumUseExpansion + 1, result.size + below.size);
            result.depth = std::max(result.depth, 1 + below.depth);
        }
    }
    // Keyed by the node's address, which is why `discardDetached` empties the table before it
    // frees nodes.
    m_expansions.insert(node, result);
    return result;
}

} // namespace vsvg

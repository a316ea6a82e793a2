// Copyright (c) Vistrel developers
// The only file that includes a private Qt header. Keep it small and keep the interface our
// own, so that another Qt version changes this file alone.
#include "pictures/svg/engine/cssadapter.h"

#include "pictures/svg/engine/svgstructurenode.h"

#include <private/qcssparser_p.h>

#include <array>

namespace vsvg {

namespace {

constexpr int expectedDeclarations = 10;

// The text of the tokens first..last: their span of the text when they lie side by side in it
// and no escape needs resolving, else their resolved texts joined.
QString tokensText(const QCss::Parser &parser, int first, int last)
{
    if (first > last)
        return {};
    const QVector<QCss::Symbol> &symbols = parser.symbols;
    bool sideBySide = !parser.hasEscapeSequences;
    for (int i = first + 1; i <= last && sideBySide; ++i)
        sideBySide = symbols.at(i).start == symbols.at(i - 1).start + symbols.at(i - 1).len;
    if (sideBySide) {
        // The tokenizer's own copy of the text: hexadecimal escapes are already replaced in it.
        const int start = symbols.at(first).start;
        return symbols.at(first).text.mid(start,
                                          symbols.at(last).start + symbols.at(last).len - start);
    }
    QString joined;
    for (int i = first; i <= last; ++i)
        joined += symbols.at(i).lexem();
    return joined;
}

// The text one CSS value stands for as an SVG attribute value.
QString valueText(const QCss::Value &value)
{
    switch (value.type) {
    case QCss::Value::Uri:
        return QLatin1String("url(") + value.variant.toString() + QLatin1Char(')');
    case QCss::Value::Function: {
        const QStringList parts = value.variant.toStringList();
        if (parts.isEmpty())
            return {};
        return parts.first() + QLatin1Char('(') + parts.mid(1).join(QLatin1Char(',')) +
               QLatin1Char(')');
    }
    case QCss::Value::Percentage:
        // The tokenizer drops the sign; the SVG readers need it.
        return value.variant.toString() + QLatin1Char('%');
    case QCss::Value::KnownIdentifier:
        if (value.variant.toInt() == QCss::Value_None)
            return QStringLiteral("none");
        return value.toString();
    case QCss::Value::TermOperatorComma:
        return QStringLiteral(",");
    default:
        return value.toString();
    }
}

// Several values are written side by side; words keep a space between them ("DejaVu Sans",
// "5 3") and a comma stands as it is ("5,3").
QString declarationText(const QVector<QCss::Value> &values)
{
    if (values.size() == 1)
        return valueText(values.first());
    QString text;
    bool afterComma = true;
    for (const QCss::Value &value : values) {
        const bool comma = value.type == QCss::Value::TermOperatorComma;
        if (!afterComma && !comma)
            text += QLatin1Char(' ');
        text += valueText(value);
        afterComma = comma;
    }
    return text;
}

QSvgNode *nodeOf(QCss::StyleSelector::NodePtr node)
{
    return static_cast<QSvgNode *>(node.ptr);
}

QCss::StyleSelector::NodePtr handleOf(QSvgNode *node)
{
    QCss::StyleSelector::NodePtr handle;
    handle.ptr = node;
    return handle;
}

// The element names the rules see, by node kind.
QLatin1String nodeName(const QSvgNode *node)
{
    static const std::array<QLatin1String, 18> names = {{
        QLatin1String("svg"),
        QLatin1String("g"),
        QLatin1String("defs"),
        QLatin1String("switch"),
        QLatin1String("animation"),
        QLatin1String("arc"),
        QLatin1String("circle"),
        QLatin1String("ellipse"),
        QLatin1String("image"),
        QLatin1String("line"),
        QLatin1String("path"),
        QLatin1String("polygon"),
        QLatin1String("polyline"),
        QLatin1String("rect"),
        QLatin1String("text"),
        QLatin1String("textarea"),
        QLatin1String("tspan"),
        QLatin1String("use"),
    }};
    const auto index = static_cast<std::size_t>(node->kind());
    return index < names.size() ? names[index] : QLatin1String("");
}

} // namespace

// Not unnamed: the adapter's data, a type with linkage, holds a matcher.
namespace cssadapter {

/// Qt's rule matcher over the picture's nodes: names by kind, compared without case; id and
/// class as the only attributes; siblings from structure parents.
class QSvgStyleSelector : public QCss::StyleSelector
{
public:
    QSvgStyleSelector() { nameCaseSensitivity = Qt::CaseInsensitive; }

    bool nodeNameEquals(NodePtr node, const QString &name) const override
    {
        const QSvgNode *svgNode = nodeOf(node);
        return svgNode && name.compare(nodeName(svgNode), Qt::CaseInsensitive) == 0;
    }
    QString attribute(NodePtr node, const QString &name) const override
    {
        const QSvgNode *svgNode = nodeOf(node);
        if (!svgNode)
            return {};
        if (name == QLatin1String("id") || name == QLatin1String("xml:id"))
            return svgNode->id();
        if (name == QLatin1String("class"))
            return svgNode->className();
        return {};
    }
    bool hasAttributes(NodePtr node) const override
    {
        const QSvgNode *svgNode = nodeOf(node);
        return svgNode && (!svgNode->id().isEmpty() || !svgNode->className().isEmpty());
    }
    QStringList nodeIds(NodePtr node) const override
    {
        const QSvgNode *svgNode = nodeOf(node);
        return {svgNode ? svgNode->id() : QString()};
    }
    QStringList nodeNames(NodePtr node) const override
    {
        const QSvgNode *svgNode = nodeOf(node);
        if (!svgNode)
            return {};
        return {QString(nodeName(svgNode))};
    }
    bool isNullNode(NodePtr node) const override { return !node.ptr; }
    NodePtr parentNode(NodePtr node) const override
    {
        const QSvgNode *svgNode = nodeOf(node);
        return handleOf(svgNode ? svgNode->parent() : nullptr);
    }
    NodePtr previousSiblingNode(NodePtr node) const override
    {
        const QSvgNode *svgNode = nodeOf(node);
        QSvgNode *parent = svgNode ? svgNode->parent() : nullptr;
        if (!QSvgNode::isStructure(parent))
            return handleOf(nullptr);
        return handleOf(static_cast<QSvgStructureNode *>(parent)->childBefore(svgNode));
    }
    NodePtr duplicateNode(NodePtr node) const override { return node; }
    void freeNode(NodePtr) const override {}
};

} // namespace cssadapter

struct CssAdapter::Private
{
    QCss::Parser parser; // reused for every element of a read
    cssadapter::QSvgStyleSelector selector;
};

CssAdapter::CssAdapter()
    : d(std::make_unique<Private>())
{}

CssAdapter::~CssAdapter() = default;

void CssAdapter::splitDeclarations(const QString &style, QVector<CssDeclaration> *declarations)
{
    QCss::Parser &parser = d->parser;
    parser.init(style);
    declarations->reserve(declarations->size() + expectedDeclarations);
    while (parser.hasNext()) {
        parser.skipSpace();
        if (!parser.hasNext())
            break;
        parser.next();
        CssDeclaration declaration;
        declaration.name = parser.lexem();
        parser.skipSpace();
        if (!parser.test(QCss::COLON))
            break;
        parser.skipSpace();
        if (!parser.hasNext())
            break;
        // The value runs to the next ";"; white space before the ";" is not part of it.
        const int first = parser.index;
        int last = first - 1;
        while (parser.hasNext() && parser.next() != QCss::SEMICOLON) {
            if (parser.symbol().token != QCss::S)
                last = parser.index - 1;
        }
        declaration.value = tokensText(parser, first, last);
        declarations->append(declaration);
    }
}

void CssAdapter::appendStyleSheet(const QString &css)
{
    QCss::Parser parser(css);
    QCss::StyleSheet sheet;
    // A sheet that does not parse to the end keeps the rules read before the fault. Element
    // names are indexed without case, as the selector compares them.
    parser.parse(&sheet, Qt::CaseInsensitive);
    d->selector.styleSheets.append(sheet);
}

bool CssAdapter::hasStyleSheets() const
{
    return !d->selector.styleSheets.isEmpty();
}

void CssAdapter::matchingDeclarations(QSvgNode *node, Values values,
                                      QVector<CssDeclaration> *declarations)
{
    if (!node || d->selector.styleSheets.isEmpty())
        return;
    const QVector<QCss::Declaration> matched = d->selector.declarationsForNode(handleOf(node));
    for (const QCss::Declaration &declaration : matched) {
        const QCss::Declaration::DeclarationData &data = *declaration.d;
        if (data.property.isEmpty() || data.values.isEmpty())
            continue;
        if (values == Values::SingleOnly && data.values.size() != 1)
            continue;
        declarations->append({data.property, declarationText(data.values)});
    }
}

} // namespace vsvg

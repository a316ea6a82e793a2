// Copyright (c) Vistrel developers
// The only file that includes a private Qt header. Keep it small and keep the interface our
// own, so that another Qt version changes this file alone.
#include "pictures/svg/engine/cssadapter.h"

#include <private/qcssparser_p.h>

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

} // namespace

struct CssAdapter::Private
{
    QCss::Parser parser;                           // reused for every element of a read
};

CssAdapter::CssAdapter()
    : d(std::make_unique<Private>())
{
}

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

} // namespace vsvg

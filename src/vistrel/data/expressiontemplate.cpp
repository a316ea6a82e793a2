// Copyright (c) Vistrel developers
#include "data/expressiontemplate.h"

namespace {

// An expression is read once, left to right, in the constructor. Ordinary characters go both into
// the current text piece and to the lexer, which copies them to the script and tracks whether it
// is in code, a quoted text or a comment. At a reference mark the constructor reads the name
// itself, takes the context from the lexer's state and lets the lexer append a parameter. The
// other methods only read the result: the pieces rebuild plain text, while the script and its
// parameter names go to the compiler together.
const QChar templateReferenceMark = QLatin1Char('@');

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`');
}

// Follows just enough of the script's lexical state to know whether a reference stands in a
// quoted text. It only decides how a value joins the script; values never become script text,
// so a misread (a regular expression holding a quote) can break the expression, never open it.
class ScriptLexer
{
public:
    // Comments need states of their own so that a quote in one opens no text: the apostrophe in "1
    // // don't" must not make later references count as quoted.
    enum class State { Code, Quoted, LineComment, BlockComment };

    State state() const { return m_state; }

    // Appends one character of the expression to the script.
    void append(QChar c, QChar next, QString &script)
    {
        switch (m_state) {
        case State::Code:
            if (isQuote(c)) {
                m_state = State::Quoted;
                m_quote = c;
                // Taken before the quote is appended, so it is the quote's own index in the
                // script, where a "(" may be inserted later. An index into the expression would
                // not do, as earlier parameters shift the script.
                m_quoteStart = script.size();
                m_quoteHasReference = false;
            } else if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
                m_state = State::LineComment;
            } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                m_state = State::BlockComment;
                m_opening = true;
            }
            script += c;
            return;
        case State::Quoted:
            script += c;
            // Tested before the closing quote: in "a\"b" the middle quote stays text, while after
            // two backslashes the next quote closes, since the second one clears the flag.
            if (m_escaped) {
                m_escaped = false;
            } else if (c == QLatin1Char('\\')) {
                m_escaped = true;
            } else if (c == m_quote) {
                m_state = State::Code;
                if (m_quoteHasReference)
                    script += QLatin1Char(')');
            }
            return;
        case State::LineComment:
            if (c == QLatin1Char('\n'))
                m_state = State::Code;
            script += c;
            return;
        case State::BlockComment:
            if (c == QLatin1Char('/') && m_previous == QLatin1Char('*'))
                m_state = State::Code;
            // The "*" of the opening "/*" closes nothing.
            m_previous = m_opening ? QChar() : c;
            m_opening = false;
            script += c;
            return;
        }
    }

    // Appends the parameter that stands for a reference.
    void appendReference(const QString &parameter, QString &script)
    {
        m_escaped = false;
        // The parameter now separates the neighbours, so a "*" before the reference and a "/"
        // after it do not end a block comment.
        m_previous = QChar();
        if (m_state != State::Quoted) {
            // The blanks keep the parameter from fusing with a neighbouring word or number: "x@A"
            // gives "x __tag0 ", not the identifier x__tag0.
            script += QLatin1Char(' ') + parameter + QLatin1Char(' ');
            return;
        }
        // "a@Xb" becomes ("a" + X + "b"): the parentheses keep it one operand.
        if (!m_quoteHasReference) {
            script.insert(m_quoteStart, QLatin1Char('('));
            m_quoteHasReference = true;
        }
        // Further references reuse the one parenthesis: "@A-@B" in quotes becomes
        // (""+__tag0+"-"+__tag1+"").
        script += m_quote + QStringLiteral("+") + parameter + QStringLiteral("+") + m_quote;
    }

private:
    State m_state = State::Code;
    QChar m_quote;
    int m_quoteStart = 0;
    bool m_quoteHasReference = false;
    bool m_escaped = false;
    bool m_opening = false;
    QChar m_previous;
};

} // namespace

ExpressionTemplate::ExpressionTemplate(const QString &expression)
{
    ScriptLexer lexer;
    QString part;
    const int size = expression.size();
    for (int at = 0; at < size;) {
        const QChar c = expression.at(at);
        if (c != templateReferenceMark) {
            part += c;
            lexer.append(c, at + 1 < size ? expression.at(at + 1) : QChar(), m_script);
            ++at;
            continue;
        }
        QString name;
        for (++at; at < size; ++at) {
            const QChar next = expression.at(at);
            if (next == templateReferenceMark)
                continue;
            if (!ExpressionTemplate::isNameCharacter(next))
                break;
            name += next;
        }
        m_contexts.append(lexer.state() == ScriptLexer::State::Quoted ? Context::Text
                                                                      : Context::Code);
        // The count before the name is appended is this reference's index. A repeated name gets a
        // new parameter each time: "@A+@A" uses __tag0 and __tag1 and needs two values.
        lexer.appendReference(parameterName(m_references.size()), m_script);
        m_references.append(name);
        m_parts.append(part);
        part.clear();
    }
    // Added even when empty, so substitute finds a first piece and one after each reference.
    m_parts.append(part);
}

QString ExpressionTemplate::substitute(const QStringList &values) const
{
    QString text = m_parts.first();
    // A missing value counts as empty text: "@A+@B" with only "1" gives "1+".
    for (int i = 0; i < m_references.size(); ++i)
        text += values.value(i) + m_parts.at(i + 1);
    return text;
}

QString ExpressionTemplate::parameterName(int reference)
{
    return QStringLiteral("__tag%1").arg(reference);
}

QStringList ExpressionTemplate::parameterNames() const
{
    QStringList names;
    names.reserve(m_references.size());
    for (int i = 0; i < m_references.size(); ++i)
        names.append(parameterName(i));
    return names;
}

bool ExpressionTemplate::isNameCharacter(QChar c)
{
    const ushort code = c.unicode();
    return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') ||
           (code >= '0' && code <= '9') || code == '#' || code == '_' || code == '.' || code == ':';
}

// Copyright (c) Vistrel developers
#include "data/plainexpression.h"

#include "data/expressiontemplate.h"

#include <QLocale>

#include <cmath>

namespace {

using Node = PlainExpression::Node;
using Value = PlainExpression::Value;

// Compiles a small part of the script language into a flat list of nodes and computes it without a
// script engine. The Parser appends operands before the operator that uses them, so the root is
// the last node, and evaluate starts there and follows operand indexes back. A script outside the
// accepted part leaves the list empty, so evaluate may be called only after a successful parse.
// The order of the kinds matters: those from Multiply on need a second operand, those before it do
// not.
enum class Kind : quint8 {
    Constant, Parameter, Negate, Plus, Not,
    Multiply, Divide, Remainder, Add, Subtract,
    Less, Greater, LessOrEqual, GreaterOrEqual,
    Equal, NotEqual, StrictEqual, StrictNotEqual,
    And, Or, Choice,
};

// Scripts nest deeper or run longer only when written to; the script engine takes those.
constexpr int maximumDepth = 64;
// Nodes refer to each other by qint16 indexes, so this limit must not go beyond 32768. It also
// bounds the recursion of evaluate.
constexpr int maximumNodes = 256;
// The script language writes numbers in plain digits from 1e-6 up to below 1e21.
constexpr int lowestPlainExponent = -6;
constexpr int highestPlainExponent = 21;

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Takes in "\" and everything above 0x7f, so that such a character touching a word or number fails
// the parse instead of quietly ending the token.
bool isIdentifierCharacter(QChar c)
{
    const ushort code = c.unicode();
    return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') ||
           (code >= '0' && code <= '9') || code == '_' || code == '$' || code == '\\' ||
           code > 0x7f;
}

double numberOf(const Value &value)
{
    return value.number;
}

// Zero, -0 and NaN count as false, all else as true.
bool truthOf(const Value &value)
{
    return value.number != 0 && !std::isnan(value.number);
}

Value boolean(bool truth)
{
    return {truth ? 1.0 : 0.0, true};
}

Value number(double value)
{
    return {value, false};
}

bool looselyEqual(const Value &left, const Value &right)
{
    // Between a number and a boolean the boolean counts as its number.
    return numberOf(left) == numberOf(right);
}

// The kinds must agree as well: 1 == true holds, 1 === true does not. NaN equals nothing, itself
// included.
bool strictlyEqual(const Value &left, const Value &right)
{
    return left.isBoolean == right.isBoolean && left.number == right.number;
}

/// A recursive-descent reader of the accepted part of the script language, with its
/// precedence; anything outside that part fails the whole parse.
class Parser
{
public:
    // Script and node list are held by reference, so both must outlive the parser.
    Parser(const QString &script, int parameterCount, QVarLengthArray<Node, 16> &nodes)
        : m_text(script)
        , m_parameterCount(parameterCount)
        , m_nodes(nodes)
    {}

    bool parse()
    {
        const int root = choice();
        skipSpace();
        // Text left over means that some level stopped at something it does not take. The root has
        // to be the last node because evaluate starts there.
        return root >= 0 && m_at == m_text.size() && root == m_nodes.size() - 1;
    }

private:
    int add(Node node)
    {
        if (m_nodes.size() >= maximumNodes)
            return -1;
        m_nodes.append(node);
        return m_nodes.size() - 1;
    }

    int add(Kind kind, int first, int second = -1, int third = -1)
    {
        // Failure travels up as -1: a failed operand makes this result -1 too, so the reading
        // methods can pass each other's results in unchecked.
        if (first < 0 || (second < 0 && kind >= Kind::Multiply) ||
            (third < 0 && kind == Kind::Choice))
            return -1;
        Node node;
        node.kind = quint8(kind);
        node.operands[0] = qint16(first);
        node.operands[1] = qint16(second);
        node.operands[2] = qint16(third);
        return add(node);
    }

    void skipSpace()
    {
        while (m_at < m_text.size()) {
            const QChar c = m_text.at(m_at);
            if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
                c != QLatin1Char('\r'))
                return;
            ++m_at;
        }
    }

    QChar at(int offset) const
    {
        // Past the end this gives a null character, which is no digit, operator or identifier
        // character, so callers can look ahead without checking the length.
        const int position = m_at + offset;
        return position < m_text.size() ? m_text.at(position) : QChar();
    }

    /// Takes the operator when it stands next and is not the start of a longer one.
    bool take(const char *symbol)
    {
        // A refusal moves m_at past spaces at most, so callers can try one operator after another
        // from the same place.
        skipSpace();
        int length = 0;
        for (; symbol[length] != 0; ++length) {
            if (at(length) != QLatin1Char(symbol[length]))
                return false;
        }
        const QChar next = at(length);
        // "=" after "<", "==" or "!=" belongs to a longer operator; "&&" and "||" are whole.
        if (next == QLatin1Char('=') && symbol[0] != QLatin1Char('&') &&
            symbol[0] != QLatin1Char('|') && symbol[0] != QLatin1Char('?') &&
            symbol[0] != QLatin1Char(':') && symbol[0] != QLatin1Char('('))
            return false;
        m_at += length;
        return true;
    }

    // The operators the script language has that are not taken here: when one stands where an
    // operator could, the parse fails rather than read it as a shorter one.
    bool foreignOperatorNext()
    {
        skipSpace();
        const QChar c = at(0);
        const QChar next = at(1);
        const auto is = [](QChar c, char expected) { return c == QLatin1Char(expected); };
        // Only touching signs count: "5 - -1" is read as a subtraction, while "5--1" fails the
        // parse.
        if (is(c, '+') || is(c, '-'))
            return next == c; // "++", "--"
        if (is(c, '*'))
            return is(next, '*'); // "**"
        if (is(c, '<') || is(c, '>'))
            return next == c; // shifts
        if (is(c, '&') || is(c, '|'))
            return next != c; // bitwise
        if (is(c, '/'))
            return is(next, '/') || is(next, '*'); // comments
        if (is(c, '='))
            return !is(next, '='); // assignment, arrows
        if (is(c, '.'))
            return !isDigit(next); // member access; ".5" is a number
        return is(c, '^') || is(c, '~') || is(c, ',') || is(c, ';') ||
               is(c, '[') || is(c, '{') || is(c, '`') || is(c, '"') || is(c, '\'');
    }

    // Counted in choice and unary, since all nesting passes through one of them. A pair of
    // parentheses costs two levels, so 31 nested pairs around a number still fit into 64. Failing
    // paths do not count back down, as the whole parse is then lost.
    bool enter()
    {
        return ++m_depth <= maximumDepth;
    }

    int choice()
    {
        if (!enter())
            return -1;
        int condition = either();
        if (condition >= 0 && !foreignOperatorNext() && take("?")) {
            const int yes = choice();
            if (yes < 0 || !take(":"))
                return -1;
            // Reading a full choice here groups to the right: "a ? b : c ? d : e" becomes a ? b :
            // (c ? d : e).
            const int no = choice();
            condition = add(Kind::Choice, condition, yes, no);
        }
        --m_depth;
        return condition;
    }

    int either()
    {
        int left = both();
        while (left >= 0 && take("||"))
            left = add(Kind::Or, left, both());
        return left;
    }

    int both()
    {
        int left = equality();
        while (left >= 0 && take("&&"))
            left = add(Kind::And, left, equality());
        return left;
    }

    int equality()
    {
        int left = relation();
        // A foreign operator merely ends the loop; the text it leaves unread then makes parse
        // fail.
        while (left >= 0 && !foreignOperatorNext()) {
            Kind kind;
            if (take("==="))
                kind = Kind::StrictEqual;
            else if (take("!=="))
                kind = Kind::StrictNotEqual;
            else if (take("=="))
                kind = Kind::Equal;
            else if (take("!="))
                kind = Kind::NotEqual;
            else
                break;
            left = add(kind, left, relation());
        }
        return left;
    }

    int relation()
    {
        int left = sum();
        while (left >= 0 && !foreignOperatorNext()) {
            Kind kind;
            // The order of these tests is free, since take refuses "<" when "=" follows.
            if (take("<="))
                kind = Kind::LessOrEqual;
            else if (take(">="))
                kind = Kind::GreaterOrEqual;
            else if (take("<"))
                kind = Kind::Less;
            else if (take(">"))
                kind = Kind::Greater;
            else
                break;
            left = add(kind, left, sum());
        }
        return left;
    }

    // Like the other binary levels, reads its operands from the next tighter level and loops to
    // group from the left. "8 - 3 - 2" becomes (8 - 3) - 2 = 3, and in "2 + 3 * 4" product has
    // already joined 3 * 4, giving 14.
    int sum()
    {
        int left = product();
        while (left >= 0 && !foreignOperatorNext()) {
            Kind kind;
            if (take("+"))
                kind = Kind::Add;
            else if (take("-"))
                kind = Kind::Subtract;
            else
                break;
            left = add(kind, left, product());
        }
        return left;
    }

    int product()
    {
        int left = unary();
        while (left >= 0 && !foreignOperatorNext()) {
            Kind kind;
            if (take("*"))
                kind = Kind::Multiply;
            else if (take("/"))
                kind = Kind::Divide;
            else if (take("%"))
                kind = Kind::Remainder;
            else
                break;
            left = add(kind, left, unary());
        }
        return left;
    }

    int unary()
    {
        // A foreign operator is checked for before the signs, otherwise "--5" would be read as two
        // negations.
        if (!enter() || foreignOperatorNext())
            return -1;
        int result = -1;
        if (take("-"))
            result = add(Kind::Negate, unary());
        else if (take("+"))
            result = add(Kind::Plus, unary());
        else if (take("!"))
            result = add(Kind::Not, unary());
        else
            result = primary();
        --m_depth;
        return result;
    }

    int primary()
    {
        skipSpace();
        if (take("(")) {
            // Parentheses add no node; the index of the inner expression stands for them, so the
            // root stays last even when the whole script is wrapped.
            const int inner = choice();
            return inner >= 0 && take(")") ? inner : -1;
        }
        const QChar c = at(0);
        if (isDigit(c) || (c == QLatin1Char('.') && isDigit(at(1))))
            return numberLiteral();
        if (isIdentifierCharacter(c) && !isDigit(c))
            return identifier();
        return -1;
    }

    int numberLiteral()
    {
        const int start = m_at;
        // "012" and "08" are read otherwise by the script language.
        if (at(0) == QLatin1Char('0') && (isDigit(at(1)) || isIdentifierCharacter(at(1))) &&
            at(1) != QLatin1Char('e') && at(1) != QLatin1Char('E'))
            return -1;
        while (isDigit(at(0)))
            ++m_at;
        if (at(0) == QLatin1Char('.')) {
            ++m_at;
            while (isDigit(at(0)))
                ++m_at;
        }
        if (at(0) == QLatin1Char('e') || at(0) == QLatin1Char('E')) {
            ++m_at;
            if (at(0) == QLatin1Char('+') || at(0) == QLatin1Char('-'))
                ++m_at;
            if (!isDigit(at(0)))
                return -1;
            while (isDigit(at(0)))
                ++m_at;
        }
        // "5x", "5.e", "1..2": not a literal the script language would read as this number.
        if (isIdentifierCharacter(at(0)) || at(0) == QLatin1Char('.'))
            return -1;
        bool ok = false;
        const double value = m_text.midRef(start, m_at - start).toDouble(&ok);
        // A literal beyond the range of a double, such as 1e999, fails the parse.
        if (!ok || !std::isfinite(value))
            return -1;
        // The kind is not set here, so this relies on a new Node starting out as Kind::Constant
        // and not boolean.
        Node node;
        node.constant = value;
        return add(node);
    }

    int identifier()
    {
        const int start = m_at;
        while (isIdentifierCharacter(at(0)))
            ++m_at;
        const QStringRef word = m_text.midRef(start, m_at - start);
        Node node;
        if (word == QLatin1String("true") || word == QLatin1String("false")) {
            node.constant = word == QLatin1String("true") ? 1 : 0;
            node.isBoolean = true;
            return add(node);
        }
        const QLatin1String prefix("__tag");
        if (!word.startsWith(prefix))
            return -1;
        bool ok = false;
        const int index = word.mid(prefix.size()).toInt(&ok);
        // toInt gives 1 for "__tag1" and "__tag01" alike; the comparison admits only the spelling
        // that ExpressionTemplate produces. The range check keeps evaluate within its arguments.
        if (!ok || index < 0 || index >= m_parameterCount ||
            word != ExpressionTemplate::parameterName(index))
            return -1;
        node.kind = quint8(Kind::Parameter);
        node.operands[0] = qint16(index);
        return add(node);
    }

    const QString &m_text;
    const int m_parameterCount;
    QVarLengthArray<Node, 16> &m_nodes;
    int m_at = 0;
    int m_depth = 0;
};

} // namespace

bool PlainExpression::parse(const QString &script, int parameterCount)
{
    // An object can be parsed into again. Nodes of a failed attempt are dropped too, since
    // evaluate would take the last of them for a root.
    m_nodes.clear();
    Parser parser(script, parameterCount, m_nodes);
    if (!parser.parse())
        m_nodes.clear();
    return isValid();
}

// Tries a number first, then exactly "true" or "false"; "TRUE" and an empty text are refused, and
// *value is then left as it was.
bool PlainExpression::argumentFor(const QString &text, Value *value)
{
    bool isNumber = false;
    const double parsed = text.toDouble(&isNumber);
    if (isNumber) {
        *value = number(parsed);
        return true;
    }
    if (text == QLatin1String("true") || text == QLatin1String("false")) {
        *value = boolean(text == QLatin1String("true"));
        return true;
    }
    return false;
}

// `arguments` must hold a value for each parameter the script uses, at the parameter's index. A
// boolean result is written as "1" or "0", not as a word.
QString PlainExpression::evaluate(const Value *arguments) const
{
    const Value result = evaluate(m_nodes.size() - 1, arguments);
    if (result.isBoolean)
        return result.number != 0 ? QStringLiteral("1") : QStringLiteral("0");
    return numberText(result.number);
}

PlainExpression::Value PlainExpression::evaluate(int index, const Value *arguments) const
{
    const Node &node = m_nodes[index];
    // Operands are computed only when asked for, so And, Or and Choice leave the side they do not
    // need untouched.
    const auto operand = [&](int i) { return evaluate(node.operands[i], arguments); };
    switch (Kind(node.kind)) {
    case Kind::Constant:
        return {node.constant, node.isBoolean};
    case Kind::Parameter:
        return arguments[node.operands[0]];
    case Kind::Negate:
        return number(-numberOf(operand(0)));
    case Kind::Plus:
        return number(numberOf(operand(0)));
    case Kind::Not:
        return boolean(!truthOf(operand(0)));
    case Kind::Multiply:
        return number(numberOf(operand(0)) * numberOf(operand(1)));
    case Kind::Divide:
        // Division by zero is no error: 1 / 0 gives Infinity and 0 / 0 NaN, which numberText
        // writes as words.
        return number(numberOf(operand(0)) / numberOf(operand(1)));
    case Kind::Remainder:
        // fmod keeps the sign of the left operand, as the script language does: -7 % 3 is -1.
        return number(std::fmod(numberOf(operand(0)), numberOf(operand(1))));
    case Kind::Add:
        // Values are just numbers and booleans, so "+" always adds and never joins texts: true + 1
        // is 2.
        return number(numberOf(operand(0)) + numberOf(operand(1)));
    case Kind::Subtract:
        return number(numberOf(operand(0)) - numberOf(operand(1)));
    case Kind::Less:
        return boolean(numberOf(operand(0)) < numberOf(operand(1)));
    case Kind::Greater:
        return boolean(numberOf(operand(0)) > numberOf(operand(1)));
    case Kind::LessOrEqual:
        return boolean(numberOf(operand(0)) <= numberOf(operand(1)));
    case Kind::GreaterOrEqual:
        return boolean(numberOf(operand(0)) >= numberOf(operand(1)));
    case Kind::Equal:
        return boolean(looselyEqual(operand(0), operand(1)));
    case Kind::NotEqual:
        return boolean(!looselyEqual(operand(0), operand(1)));
    case Kind::StrictEqual:
        return boolean(strictlyEqual(operand(0), operand(1)));
    case Kind::StrictNotEqual:
        return boolean(!strictlyEqual(operand(0), operand(1)));
    case Kind::And: {
        // And and Or hand on one of their operands, not a truth value: 5 && 3 is 3, 0 && 3 is 0,
        // and 5 || 3 is 5. The left one is kept in a variable so that it is computed once.
        const Value left = operand(0);
        return truthOf(left) ? operand(1) : left;
    }
    case Kind::Or: {
        const Value left = operand(0);
        return truthOf(left) ? left : operand(1);
    }
    case Kind::Choice:
        return truthOf(operand(0)) ? operand(1) : operand(2);
    }
    return {};
}

QString PlainExpression::numberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    if (value == 0)
        return QStringLiteral("0"); // also -0
    // The shortest digits that read back as the number, and where the decimal point goes.
    const QString scientific = QString::number(std::fabs(value), 'e', QLocale::FloatingPointShortest);
    const int e = scientific.indexOf(QLatin1Char('e'));
    QString digits = scientific.left(e);
    digits.remove(QLatin1Char('.'));
    // The number of digits before the decimal point; zero or negative when the number starts
    // behind it. 123.45 is "1.2345e+02", so the digits are 12345 and point is 3.
    const int point = scientific.midRef(e + 1).toInt() + 1;
    QString text;
    if (value < 0)
        text += QLatin1Char('-');
    const int count = digits.size();
    // Since point is the exponent plus one, 1e-6 has point -5 and stays plain, while 1e-7 has -6
    // and does not. At the upper end 1e20 has 21 and stays plain, 1e21 has 22.
    if (point > lowestPlainExponent && point <= highestPlainExponent) {
        if (point <= 0) {
            // 0.00123 has digits 123 and point -2, so two zeros go in between.
            text += QLatin1String("0.") + QString(-point, QLatin1Char('0')) + digits;
        } else if (point < count) {
            text += digits.leftRef(point) + QLatin1Char('.') + digits.midRef(point);
        } else {
            // 1500 has digits 15 and point 4, so two zeros are appended.
            text += digits + QString(point - count, QLatin1Char('0'));
        }
        return text;
    }
    // One digit goes before the point and the rest after it: 1.5e21 gives "1.5e+21". A negative
    // exponent brings its own sign, as in "1.5e-7".
    text += digits.at(0);
    if (count > 1)
        text += QLatin1Char('.') + digits.midRef(1);
    const int exponent = point - 1;
    text += QLatin1Char('e') + QString(exponent > 0 ? QStringLiteral("+") : QString()) +
            QString::number(exponent);
    return text;
}

// Copyright (c) Vistrel developers
#include "data/expressionengine.h"

#include "data/evaluationwatchdog.h"
#include "data/expressionsandbox.h"
#include "data/logging.h"
#include "data/plainexpression.h"

#include <QJSEngine>
#include <QJSValue>
#include <QVarLengthArray>

namespace {

// Compiled expressions cost a few KiB each; beyond this many the kept ones are dropped.
constexpr int maxPreparedExpressions = 16384;

QJSValue argumentFor(const QString &value, ExpressionTemplate::Context context)
{
    if (context == ExpressionTemplate::Context::Text)
        return QJSValue(value);
    bool number = false;
    const double parsed = value.toDouble(&number);
    if (number)
        return QJSValue(parsed);
    if (value == QLatin1String("true"))
        return QJSValue(true);
    if (value == QLatin1String("false"))
        return QJSValue(false);
    return QJSValue(value);
}

QJSValueList argumentsFor(const ExpressionTemplate &expression, const QStringList &values)
{
    QJSValueList arguments;
    arguments.reserve(expression.references().size());
    for (int i = 0; i < expression.references().size(); ++i)
        arguments.append(argumentFor(values.value(i), expression.context(i)));
    return arguments;
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// True when the text is already the script language's form of its number: an optional minus,
// an integer part without leading zeros, a fraction without trailing zeros, not below 1e-6,
// and at most 15 significant digits, which every double reads back to and prints as the
// shortest. Most live values are such texts; formatting them anew would only copy them.
bool isNumberInScriptForm(QStringView text)
{
    constexpr int exactDigits = 15;
    constexpr int plainFractionZeros = 5; // 0.000001 prints plainly, 0.0000001 as 1e-7
    const int size = int(text.size());
    int at = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    const int integerStart = at;
    while (at < size && isAsciiDigit(text[at]))
        ++at;
    const int integerDigits = at - integerStart;
    if (integerDigits == 0 || (integerDigits > 1 && text[integerStart] == QLatin1Char('0')))
        return false;
    const bool zeroInteger = text[integerStart] == QLatin1Char('0');
    if (at == size)
        return integerDigits <= exactDigits && !(zeroInteger && integerStart == 1); // not "-0"
    if (text[at] != QLatin1Char('.'))
        return false;
    const int fractionStart = ++at;
    while (at < size && isAsciiDigit(text[at]))
        ++at;
    if (at != size || at == fractionStart || text[size - 1] == QLatin1Char('0'))
        return false;
    int significant = zeroInteger ? 0 : integerDigits;
    int first = fractionStart;
    if (zeroInteger) {
        while (text[first] == QLatin1Char('0'))
            ++first;
        if (first - fractionStart > plainFractionZeros)
            return false;
    }
    significant += size - first;
    return significant <= exactDigits;
}

} // namespace

QString ExpressionEngine::bareValueText(const QString &value)
{
    if (isNumberInScriptForm(value))
        return value;
    bool number = false;
    const double parsed = value.toDouble(&number);
    if (number)
        return PlainExpression::numberText(parsed);
    if (value == QLatin1String("true"))
        return QStringLiteral("1");
    if (value == QLatin1String("false"))
        return QStringLiteral("0");
    return value;
}

namespace {

// Converting an object to text runs its own script (toString), so it happens on the clock.
QString textOf(const QJSValue &value)
{
    if (value.isBool())
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value.toString();
}

} // namespace

struct ExpressionEngine::Prepared::Compiled
{
    enum class Form { Function, Program, SyntaxError, TooLong };
    Form form = Form::SyntaxError;
    /// The script is one reference and nothing else: its value is the result, without a call.
    bool bareReference = false;
    /// The script worked out without the engine, for arguments that are numbers or booleans;
    /// not valid when the script is more than arithmetic and logic.
    PlainExpression plain;
    QJSValue function;
    QString syntaxError;
    bool timedOut = false;
};

ExpressionEngine::Prepared::Prepared(const QString &text, int length)
    : m_expression(text)
    , m_length(length)
{}

ExpressionEngine::Prepared::~Prepared() = default;

struct ExpressionEngine::Runtime
{
    Runtime()
        : functionConstructor(engine.globalObject().property(QStringLiteral("Function")))
        , sandbox(engine)
        , watchdog([this] { engine.setInterrupted(true); })
    {}

    /// Compiles a function of the parameters with the body; nothing runs. The constructor is
    /// the engine's own, taken before any expression could replace the global one, and it
    /// accepts only a text that is one whole function body.
    QJSValue compile(const QStringList &parameters, const QString &body)
    {
        QJSValueList arguments;
        for (const QString &parameter : parameters)
            arguments.append(QJSValue(parameter));
        arguments.append(QJSValue(body));
        return functionConstructor.callAsConstructor(arguments);
    }

    QJSEngine engine; ///< no extensions installed: no console, no translation, no Qt object
    QJSValue functionConstructor;
    ExpressionSandbox sandbox;   ///< after the constructor is taken: it replaces the global one
    EvaluationWatchdog watchdog; ///< last: stops before the engine it interrupts goes
};

ExpressionEngine::ExpressionEngine() = default;

ExpressionEngine::~ExpressionEngine()
{
    // Compiled functions belong to the engine: they go before it does.
    m_prepared.clear();
}

ExpressionEngine::Runtime &ExpressionEngine::runtime()
{
    if (!m_runtime)
        m_runtime = std::make_unique<Runtime>();
    return *m_runtime;
}

const std::shared_ptr<ExpressionEngine::Prepared> &ExpressionEngine::prepare(const QString &text)
{
    const auto kept = m_prepared.constFind(text);
    if (kept != m_prepared.cend())
        return kept.value();
    std::shared_ptr<Prepared> prepared(new Prepared(text, text.size()));
    if (m_prepared.size() >= maxPreparedExpressions) {
        qCDebug(lcDataExpressions) << "dropping" << m_prepared.size() << "kept expressions";
        m_prepared.clear();
    }
    return *m_prepared.insert(text, prepared);
}

void ExpressionEngine::compile(Prepared &expression)
{
    using Form = Prepared::Compiled::Form;
    auto compiled = std::make_unique<Prepared::Compiled>();
    if (expression.m_length > m_maximumLength) {
        qCWarning(lcDataExpressions).nospace()
            << "an expression of " << expression.m_length << " characters is longer than "
            << m_maximumLength << " and does not run";
        compiled->form = Form::TooLong;
        expression.m_compiled = std::move(compiled);
        return;
    }
    Runtime &script = runtime();
    if (!script.sandbox.isReady()) {
        compiled->syntaxError = QStringLiteral("Error: expressions cannot run");
        expression.m_compiled = std::move(compiled);
        return;
    }
    const ExpressionTemplate &source = expression.expression();
    const QStringList parameters = source.parameterNames();
    // First as statements, which also refuses texts that would close the wrapper below early
    // ("1); x(" ...); then as one expression, the form that runs fastest. A statement list
    // runs where its declarations stay its own.
    const QJSValue statements = script.compile(parameters, source.script());
    if (!statements.isCallable()) {
        compiled->form = Form::SyntaxError;
        compiled->syntaxError = statements.toString();
        expression.m_compiled = std::move(compiled);
        return;
    }
    QJSValue function = script.compile(parameters, QStringLiteral("return (") + source.script() +
                                                       QStringLiteral("\n);"));
    compiled->form = Form::Function;
    if (!function.isCallable()) {
        compiled->form = Form::Program;
        function = script.sandbox.program(parameters, source.script());
        if (!function.isCallable()) {
            compiled->form = Form::SyntaxError;
            compiled->syntaxError = function.toString();
            expression.m_compiled = std::move(compiled);
            return;
        }
    }
    compiled->bareReference = compiled->form == Form::Function && parameters.size() == 1 &&
                              source.context(0) == ExpressionTemplate::Context::Code &&
                              source.script().trimmed() == parameters.first();
    if (compiled->form == Form::Function && !compiled->bareReference) {
        bool inCode = true;
        for (int i = 0; i < parameters.size(); ++i)
            inCode = inCode && source.context(i) == ExpressionTemplate::Context::Code;
        if (inCode)
            compiled->plain.parse(source.script(), parameters.size());
    }
    // The function is kept from run to run: nothing may hang on it for the next run to find.
    script.sandbox.freeze(function);
    compiled->function = function;
    expression.m_compiled = std::move(compiled);
}

bool ExpressionEngine::checkSyntax(const QString &text, QString *errorMessage)
{
    using Form = Prepared::Compiled::Form;
    Prepared expression(text, text.size());
    compile(expression);
    switch (expression.m_compiled->form) {
    case Form::Function:
    case Form::Program:
        return true;
    case Form::SyntaxError:
        if (errorMessage)
            *errorMessage = expression.m_compiled->syntaxError;
        return false;
    case Form::TooLong:
        if (errorMessage)
            *errorMessage =
                QStringLiteral("Expression longer than %1 characters").arg(m_maximumLength);
        return false;
    }
    return false;
}

bool ExpressionEngine::isBareReference(Prepared &expression)
{
    if (!expression.m_compiled)
        compile(expression);
    return expression.m_compiled->bareReference && !expression.m_compiled->timedOut;
}

ExpressionEngine::Result ExpressionEngine::run(Prepared &expression, const QStringList &values)
{
    using Form = Prepared::Compiled::Form;
    if (!expression.m_compiled)
        compile(expression);
    Prepared::Compiled &compiled = *expression.m_compiled;
    switch (compiled.form) {
    case Form::TooLong:
        return {Status::TooLong, QString()};
    case Form::SyntaxError:
        return {Status::SyntaxError, compiled.syntaxError};
    case Form::Function:
    case Form::Program:
        break;
    }
    if (compiled.timedOut)
        return {Status::Interrupted, QString()};
    // Most picture expressions are one tag: its value's own text form is what the call would
    // give, at a fraction of a script call's cost (and of a script value's).
    if (compiled.bareReference)
        return {Status::Done, bareValueText(values.value(0))};
    if (compiled.plain.isValid()) {
        // The same arguments the call would get; a text among them leaves it to the call.
        const int count = expression.expression().references().size();
        QVarLengthArray<PlainExpression::Value, 8> arguments(count);
        bool plain = true;
        for (int i = 0; i < count && plain; ++i)
            plain = PlainExpression::argumentFor(values.value(i), &arguments[i]);
        if (plain)
            return {Status::Done, compiled.plain.evaluate(arguments.constData())};
    }

    Runtime &script = runtime();
    // Armed first: from here on anything may run script (getters, toString of the result).
    script.watchdog.arm(std::chrono::milliseconds(m_timeLimitMs));
    const QJSValue value = compiled.function.call(argumentsFor(expression.expression(), values));
    Result result{Status::Done, textOf(value)};
    const bool timedOut = script.watchdog.disarm();
    if (timedOut) {
        script.engine.setInterrupted(false);
        // What the stopped expression built is let go now, not while the next one is timed.
        script.engine.collectGarbage();
        compiled.timedOut = true;
        qCWarning(lcDataExpressions).nospace()
            << "an expression of " << expression.m_length << " characters ran longer than "
            << m_timeLimitMs << " ms; it is stopped and will not run again";
        return {Status::Interrupted, QString()};
    }
    return result;
}

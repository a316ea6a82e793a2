// Copyright (c) Vistrel developers
#pragma once
#include "data/expressiontemplate.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TagEntry;

/// The script engine of picture expressions: ECMAScript in a `QJSEngine` with no host objects
/// (no console, file, network or application objects), set up by `ExpressionSandbox`: bounded
/// built-ins and a frozen environment, so that no expression changes what the next one sees.
/// Each run has a time limit, enforced by a watchdog thread that interrupts the engine and is
/// armed before anything of the run can call script; a text longer than the cap is refused
/// unrun. Tag values enter as arguments, never as script text: every expression is compiled
/// once into a function whose parameters are its references and kept by its text (a statement
/// list into one that runs it in a scope of its own and returns its last value). One thread
/// only; the script engine starts on first use.
class ExpressionEngine
{
public:
    static constexpr int defaultTimeLimitMs = 100;
    static constexpr int defaultMaximumLength = 4096; ///< characters

    enum class Status {
        Done,        ///< the text is the result (a runtime error gives its text: "TypeError: ...")
        SyntaxError, ///< the text is the error; nothing ran
        TooLong,     ///< longer than the cap; nothing ran
        Interrupted, ///< ran out of time, now or on an earlier run; it no longer runs
    };
    struct Result
    {
        Status status = Status::Done;
        QString text; ///< booleans as "1" and "0", anything else in its script text form
    };

    /// An expression as the engine keeps it: split at its references, compiled once it ran.
    /// Valid while the engine lives.
    class Prepared
    {
    public:
        ~Prepared();
        const ExpressionTemplate &expression() const { return m_expression; }

        /// Kept here for the caller, never read by the engine: where the caller last found the
        /// references' values (one entry each, null for none), and its own mark of when, so
        /// that a later run need not look them up again while that mark holds.
        struct Found
        {
            const TagEntry *entry = nullptr;
            bool history = false;
        };
        std::vector<Found> found;
        quint64 foundMark = 0;

    private:
        friend class ExpressionEngine;
        struct Compiled;
        Prepared(const QString &text, int length);

        ExpressionTemplate m_expression;
        int m_length;
        std::unique_ptr<Compiled> m_compiled;
    };

    ExpressionEngine();
    ~ExpressionEngine();
    ExpressionEngine(const ExpressionEngine &) = delete;
    ExpressionEngine &operator=(const ExpressionEngine &) = delete;

    void setTimeLimit(int milliseconds) { m_timeLimitMs = milliseconds; }
    int timeLimit() const { return m_timeLimitMs; }
    void setMaximumLength(int characters) { m_maximumLength = characters; }
    int maximumLength() const { return m_maximumLength; }

    /// The kept form of the expression text, made on first use. The reference is valid until
    /// the next `prepare` or `clear`.
    const std::shared_ptr<Prepared> &prepare(const QString &text);
    /// Runs the expression with `values[i]` for reference i. In code a value is a number when
    /// its text is one, a boolean for "true" and "false", and a string otherwise; inside a
    /// quoted text it is always the text.
    Result run(Prepared &expression, const QStringList &values);
    /// Whether the expression is one reference and nothing else, so that `run` gives back
    /// `bareValueText` of its value without a call.
    bool isBareReference(Prepared &expression);
    /// What a value in code gives back as the whole script: a number in the script language's
    /// form, a boolean as "1" or "0", any other text as it is.
    static QString bareValueText(const QString &value);
    /// Compiles the text inside a function that is never called: nothing runs. False, with
    /// the reason, for a syntax error or a text over the cap.
    bool checkSyntax(const QString &text, QString *errorMessage = nullptr);
    /// Forgets the kept expressions, also those that ran out of time.
    void clear() { m_prepared.clear(); }

private:
    struct Runtime;
    Runtime &runtime();
    void compile(Prepared &expression);

    std::unique_ptr<Runtime> m_runtime;
    QHash<QString, std::shared_ptr<Prepared>> m_prepared; ///< after the runtime: goes first
    int m_timeLimitMs = defaultTimeLimitMs;
    int m_maximumLength = defaultMaximumLength;
};

// Copyright (c) Vistrel developers
#pragma once
#include <QJSValue>

class QJSEngine;
class QString;
class QStringList;

/// The environment that picture expressions run in, set up once in a fresh engine. The
/// watchdog interrupts script but never a native loop, so built-ins that loop as long as a
/// number asks (repeat, padStart, fill, the array methods on a sparse array ...) refuse sizes
/// beyond the limits below with a RangeError; those that cannot be bounded are gone (typed
/// arrays, promises, proxies, JSON.stringify); and everything an expression can reach is
/// frozen, so that nothing one expression does is seen by the next.
class ExpressionSandbox
{
public:
    static constexpr int textLimit = 8192;      ///< characters a native searches, matches or compiles
    static constexpr int elementLimit = 65536;  ///< elements a native walks
    static constexpr int resultLimit = 1048576; ///< characters repeat, padding or replace builds

    /// Sets the engine up; call before anything else runs in it.
    explicit ExpressionSandbox(QJSEngine &engine);

    /// False when the set-up failed: then no expression may run.
    bool isReady() const { return m_program.isCallable(); }
    /// Makes a compiled function, and what hangs from it, unchangeable too.
    void freeze(const QJSValue &function) const;
    /// A function of the parameters that runs the statements in a scope of their own and
    /// returns their completion value; an error value when the statements do not compile.
    QJSValue program(const QStringList &parameters, const QString &statements) const;

private:
    QJSValue m_freeze;
    QJSValue m_program;
};

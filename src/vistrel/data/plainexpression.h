// Copyright (c) Vistrel developers
#pragma once
#include <QString>
#include <QVarLengthArray>

/// A script that is nothing but arithmetic, comparisons, logic and choices ("?:") over number
/// literals, "true", "false" and the parameters, worked out without the script engine: most
/// picture expressions are like that, and a script call costs many times more. It gives the
/// text the script engine would give for the same arguments, following the script language's
/// rules for numbers and booleans; a script with anything else is not taken at all, and a run
/// with an argument that is neither a number nor a boolean is left to the script engine.
class PlainExpression
{
public:
    /// An argument or an intermediate value: a number, or a boolean held as 0 or 1.
    struct Value
    {
        double number = 0;
        bool isBoolean = false;
    };

    /// Takes the script when the whole of it is such an expression over `parameterCount`
    /// parameters named as `ExpressionTemplate::parameterName` names them.
    bool parse(const QString &script, int parameterCount);
    bool isValid() const { return !m_nodes.isEmpty(); }

    /// The argument a parameter takes from its value text in code: a number when the text is
    /// one, a boolean for "true" and "false". False for any other text.
    static bool argumentFor(const QString &text, Value *value);
    /// The result as text: booleans as "1" and "0", numbers as the script language writes them.
    QString evaluate(const Value *arguments) const;

    /// How the script language writes a number ("0.1", "1e+21", "-Infinity").
    static QString numberText(double number);

    /// One operation; its operands are earlier nodes, a parameter's number is its first.
    struct Node
    {
        double constant = 0;
        qint16 operands[3] = {-1, -1, -1};
        quint8 kind = 0;
        bool isBoolean = false;
    };

private:
    Value evaluate(int node, const Value *arguments) const;

    /// The root last; kept inside the object, as a run reads them all.
    QVarLengthArray<Node, 16> m_nodes;
};

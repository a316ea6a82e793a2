// Copyright (c) Vistrel developers
#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

/// A picture expression split at its tag references ("@" and a name): the text around them,
/// the names, and a script in which every reference is a parameter, so that tag values enter
/// the script as values and never as its text. A name runs over ASCII letters, digits, "#",
/// "_", "." and ":"; a further "@" inside it is dropped and the name goes on ("@A@B" is AB).
class ExpressionTemplate
{
public:
    /// Where a reference stands in the script: in code, or inside a quoted text literal (its
    /// value then joins the text).
    enum class Context { Code, Text };

    explicit ExpressionTemplate(const QString &expression);

    /// The names, one per reference, in order; a name may be empty ("@" before a blank).
    const QStringList &references() const { return m_references; }
    Context context(int reference) const { return m_contexts.at(reference); }
    /// The expression with each reference replaced by its value text, as it stands.
    QString substitute(const QStringList &values) const;
    /// The script: the expression with reference i replaced by `parameterName(i)`.
    const QString &script() const { return m_script; }
    static QString parameterName(int reference);
    /// ASCII letters and digits, "#", "_", "." and ":".
    static bool isNameCharacter(QChar c);
    /// The names of all parameters, in reference order.
    QStringList parameterNames() const;

private:
    QStringList m_parts; ///< the text around the references: one more than references
    QStringList m_references;
    QVector<Context> m_contexts;
    QString m_script;
};

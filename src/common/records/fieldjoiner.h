// Copyright (c) Vistrel developers
#pragma once
#include <QString>
#include <QStringList>

#include <string>

namespace records {

/// The message of a writer that refuses a field. It names the record, the field and what the
/// field holds, never the value, which may be a secret.
QString refusalMessage(const char *recordName, const char *fieldName, const QString &what);
/// "a line break", for refusalMessage().
QString lineBreakText();

/// Builds a record text of fields joined by a separator. The record texts have no escape, so a
/// text field that holds the separator, or another sequence the form's readers split at, is
/// refused: the writer then gives an empty text and says which field in a message the caller
/// can show. Texts are kept as Qt text; 8-bit fields enter as Latin-1.
class FieldJoiner
{
public:
    /// `recordName` names the record in messages; `forbidden` lists what else no text field
    /// may hold, such as the separator of the list the record travels in.
    FieldJoiner(const char *recordName, const QString &separator,
                const QStringList &forbidden = {});

    FieldJoiner &add(int number);
    FieldJoiner &add(const QString &text, const char *fieldName);
    FieldJoiner &add(const std::string &text, const char *fieldName);
    /// A field that needs no check: numbers the writer joined itself, or a last field that the
    /// reader takes to the end of the text.
    FieldJoiner &addUnchecked(const QString &text);
    FieldJoiner &addUnchecked(const std::string &text);
    /// Refuses `text` when it holds `sequence`, for a part of a field that has a separator of
    /// its own.
    FieldJoiner &refuseHeld(const QString &text, const QString &sequence, const char *fieldName);

    /// The joined text, or a null text when a field was refused, with the reason in
    /// `errorMessage`.
    QString text(QString *errorMessage = nullptr) const;
    /// As text(), as 8-bit Latin-1 text.
    std::string latin1(QString *errorMessage = nullptr) const;

private:
    void append(const QString &field);

    const char *m_recordName;
    QString m_separator;
    QStringList m_forbidden;
    QString m_text;
    int m_fieldCount = 0;
    QString m_refusal;
};

} // namespace records

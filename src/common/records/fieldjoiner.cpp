// Copyright (c) Vistrel developers
#include "records/fieldjoiner.h"

#include "records/latin1.h"

#include <QCoreApplication>

namespace records {

namespace {

// Joins fields into a separated text and words the messages for fields that cannot be carried.
// Checked text fields are searched for each forbidden sequence, and the first hit is stored as the
// refusal. Joining goes on after that, but the final text is then null and the stored message goes
// to the caller.
constexpr char context[] = "records";

} // namespace

QString refusalMessage(const char *recordName, const char *fieldName, const QString &what)
{
    // The three-argument arg() fills all places in one pass, so a "%1" inside an inserted text is
    // not replaced in turn.
    return QCoreApplication::translate(context,
                                       "The %1 of the %2 holds %3, which its text form cannot "
                                       "carry.")
        .arg(QCoreApplication::translate(context, fieldName),
             QCoreApplication::translate(context, recordName), what);
}

QString lineBreakText()
{
    return QCoreApplication::translate(context, "a line break");
}

FieldJoiner::FieldJoiner(const char *recordName, const QString &separator,
                         const QStringList &forbidden)
    : m_recordName(recordName)
    , m_separator(separator)
    , m_forbidden(forbidden)
{
    // With the separator at the head of the list, one loop checks everything, and a text that
    // holds both the separator and another sequence is reported for the separator.
    m_forbidden.prepend(separator);
}

FieldJoiner &FieldJoiner::add(int number)
{
    append(QString::number(number));
    return *this;
}

FieldJoiner &FieldJoiner::add(const QString &text, const char *fieldName)
{
    for (const QString &sequence : qAsConst(m_forbidden))
        refuseHeld(text, sequence, fieldName);
    // A refused text is appended all the same; text() withholds the whole result once a refusal is
    // set.
    append(text);
    return *this;
}

FieldJoiner &FieldJoiner::refuseHeld(const QString &text, const QString &sequence,
                                     const char *fieldName)
{
    // The first refusal is the one reported.
    if (m_refusal.isEmpty() && text.contains(sequence))
        m_refusal =
            refusalMessage(m_recordName, fieldName, QLatin1Char('"') + sequence + QLatin1Char('"'));
    return *this;
}

FieldJoiner &FieldJoiner::add(const std::string &text, const char *fieldName)
{
    return add(fromLatin1(text), fieldName);
}

FieldJoiner &FieldJoiner::addUnchecked(const QString &text)
{
    append(text);
    return *this;
}

FieldJoiner &FieldJoiner::addUnchecked(const std::string &text)
{
    append(fromLatin1(text));
    return *this;
}

QString FieldJoiner::text(QString *errorMessage) const
{
    // On success `errorMessage` is left untouched, so callers should not read an old message in it
    // as a failure.
    if (m_refusal.isEmpty())
        return m_text;
    if (errorMessage)
        *errorMessage = m_refusal;
    return QString();
}

std::string FieldJoiner::latin1(QString *errorMessage) const
{
    return toLatin1(text(errorMessage));
}

void FieldJoiner::append(const QString &field)
{
    // The count, not the length of the text, decides about the separator, so an empty first field
    // keeps its place.
    if (m_fieldCount++ > 0)
        m_text += m_separator;
    m_text += field;
}

} // namespace records

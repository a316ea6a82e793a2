// Copyright (c) Vistrel developers
#include "records/namedvaluelist.h"

#include "records/fieldjoiner.h"

#include <QStringList>

namespace {

// Writes a named value list as one separated text and reads it back. Writing hands the fields to a
// FieldJoiner, whose latin1() gives the text or the reason for refusing it. Reading splits at the
// same separator and takes what is there, so a short text is no failure, and it passes each
// complete entry to addEntry(), which numbers it after those already in the list.
constexpr char recordName[] = "named value list";
const QString separator = QStringLiteral(";");
const QChar entrySeparator = QLatin1Char('|');
// Positions in the text, which differ from the member order; toText() must add its fields in this
// same order. FirstEntry is 5, and every field from there on is read as an entry.
enum Field { FirstNumber, ThirdText, SecondNumber, FirstText, SecondText, FirstEntry };

} // namespace

void NamedValueList::addEntry(const NamedValue &entry)
{
    // No method removes entries, so the count plus one is a free key: after entries 1 and 2 comes
    // 3.
    const int number = m_entries.size() + 1;
    m_entries.insert(number, entry);
}

std::string NamedValueList::toText(const NamedValueList &list, QString *errorMessage)
{
    records::FieldJoiner text(recordName, separator);
    text.add(list.m_firstNumber)
        .add(list.m_thirdText, "third text")
        .add(list.m_secondNumber)
        .add(list.m_firstText, "first text")
        .add(list.m_secondText, "second text");
    // The reader splits an entry at its first "|": only the value may hold more.
    for (const NamedValue &entry : list.m_entries)
        text.refuseHeld(entry.name(), QString(entrySeparator), "entry name")
            .add(entry.name() + entrySeparator + entry.value(), "entry");
    return text.latin1(errorMessage);
}

int NamedValueList::fromText(NamedValueList &list, const QString &text)
{
    const QStringList fields = text.split(separator);
    const auto has = [&fields](Field field) { return fields.size() > field; };
    if (has(FirstNumber))
        list.m_firstNumber = fields.at(FirstNumber).toInt();
    if (has(ThirdText))
        list.m_thirdText = fields.at(ThirdText);
    if (has(SecondNumber))
        list.m_secondNumber = fields.at(SecondNumber).toInt();
    if (has(FirstText))
        list.m_firstText = fields.at(FirstText);
    if (has(SecondText))
        list.m_secondText = fields.at(SecondText);
    for (int at = FirstEntry; at < fields.size(); ++at) {
        const QString &field = fields.at(at);
        const int bar = field.indexOf(entrySeparator);
        // For "a|b|c" bar is 1, which gives the name "a" and the value "b|c". "|b", "a|" and a
        // field without a bar are skipped.
        if (bar > 0 && bar + 1 < field.size())
            list.addEntry(NamedValue(0, field.left(bar), field.mid(bar + 1)));
    }
    return 1;
}

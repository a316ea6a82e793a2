// Copyright (c) Vistrel developers
#include "records/numberedtextpair.h"

#include "records/fieldjoiner.h"
#include "records/keyvaluetext.h"
#include "records/latin1.h"

#include <QStringList>

namespace {

// Writes and reads a number with two texts in two forms that differ only in their separator. The
// four public methods pick the separator and leave the work to joined() and read(), so field
// order, conversion and refusal stay the same for both forms.
const QString braceSeparator = QStringLiteral("{}");
const QString barSeparator = QStringLiteral("|");
// The field order of both forms; joined() must add the fields in this order.
enum Field { Number, FirstText, SecondText, FieldCount };

} // namespace

std::string NumberedTextPair::toText(const NumberedTextPair &pair, QString *errorMessage)
{
    return joined(pair, braceSeparator, errorMessage);
}

int NumberedTextPair::fromText(NumberedTextPair &pair, const QString &text)
{
    return read(pair, text, braceSeparator);
}

std::string NumberedTextPair::toBarText(const NumberedTextPair &pair, QString *errorMessage)
{
    return joined(pair, barSeparator, errorMessage);
}

int NumberedTextPair::fromBarText(NumberedTextPair &pair, const QString &text)
{
    return read(pair, text, barSeparator);
}

// The brace separator is handed over for the bar form too: a text "a{}b" would split correctly at
// "|", but it would break the list around the pair.
std::string NumberedTextPair::joined(const NumberedTextPair &pair, const QString &separator,
                                     QString *errorMessage)
{
    // Both forms travel in "{}"-separated lists.
    records::FieldJoiner text("numbered text pair", separator, {braceSeparator});
    text.add(pair.m_number)
        .add(pair.m_firstText, "first text")
        .add(pair.m_secondText, "second text");
    return text.latin1(errorMessage);
}

int NumberedTextPair::read(NumberedTextPair &pair, const QString &text, const QString &separator)
{
    QStringList fields;
    const int split = records::splitRecordText(text, separator, FieldCount, fields);
    // Passes on 0 or -1 with the pair unchanged; the positions read below exist only after a full
    // split.
    if (split < 1)
        return split;
    pair.m_number = fields.at(Number).toInt();
    pair.m_firstText = records::toLatin1(fields.at(FirstText));
    pair.m_secondText = records::toLatin1(fields.at(SecondText));
    return 1;
}

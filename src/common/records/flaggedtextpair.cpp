// Copyright (c) Vistrel developers
#include "records/flaggedtextpair.h"

#include "records/fieldjoiner.h"
#include "records/latin1.h"

#include <QStringList>

namespace {

// Converts a numbered text pair to and from its "|"-separated form and keeps its two flags
// exclusive. Both selecting methods set one flag and clear the other, and the reader goes through
// them too.
const QString separator = QStringLiteral("|");
enum Field { Number, FirstText, SecondText, SecondFlag, FirstFlag, FieldCount };

} // namespace

void FlaggedTextPair::selectFirstFlag()
{
    m_firstFlag = true;
    m_secondFlag = false;
}

void FlaggedTextPair::selectSecondFlag()
{
    m_secondFlag = true;
    m_firstFlag = false;
}

std::string FlaggedTextPair::toText(const FlaggedTextPair &pair, QString *errorMessage)
{
    records::FieldJoiner text("text pair", separator);
    // The flags go through the integer overload of add() and are written as 0 or 1. The second
    // flag comes before the first, as in the Field enum.
    text.add(pair.m_number)
        .add(pair.m_firstText, "first text")
        .add(pair.m_secondText, "second text")
        .add(pair.m_secondFlag)
        .add(pair.m_firstFlag);
    return text.latin1(errorMessage);
}

int FlaggedTextPair::fromText(FlaggedTextPair &pair, const QString &text)
{
    const QStringList fields = text.split(separator);
    if (fields.size() < FieldCount)
        return 0;
    pair.m_number = fields.at(Number).toInt();
    pair.m_firstText = records::toLatin1(fields.at(FirstText));
    pair.m_secondText = records::toLatin1(fields.at(SecondText));
    if (fields.at(SecondFlag).toInt() > 0)
        pair.selectSecondFlag();
    // Testing the first flag last is what lets it win: with both fields at 1, this call clears the
    // second flag again.
    if (fields.at(FirstFlag).toInt() > 0)
        pair.selectFirstFlag();
    return 1;
}

// Copyright (c) Vistrel developers
#include "records/tentextrecord.h"

#include "records/fieldjoiner.h"

namespace {

// Stores ten texts under the numbers 1 to 10 and joins them with "|". Reading and writing share
// this range check before the index is shifted to the array's 0 to 9.
bool isValidIndex(int index)
{
    return index >= 1 && index <= TenTextRecord::textCount;
}

} // namespace

const std::string &TenTextRecord::text(int index) const
{
    // Static, so that the returned reference stays valid after the call.
    static const std::string none;
    return isValidIndex(index) ? m_texts[std::size_t(index - 1)] : none;
}

void TenTextRecord::setText(int index, const std::string &value)
{
    // A debug build stops here on a wrong index; with assertions compiled out, the value is
    // ignored.
    Q_ASSERT(isValidIndex(index));
    if (isValidIndex(index))
        m_texts[std::size_t(index - 1)] = value;
}

QString TenTextRecord::toText(const TenTextRecord &record, QString *errorMessage)
{
    // The text has always carried the third text before the second.
    constexpr int textOrder[textCount] = {1, 3, 2, 4, 5, 6, 7, 8, 9, 10};
    records::FieldJoiner text("ten text record", QStringLiteral("|"));
    for (const int index : textOrder)
        text.add(record.text(index), "text");
    return text.text(errorMessage);
}

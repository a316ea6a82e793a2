// Copyright (c) Vistrel developers
#include "records/mixedtextrecord.h"

#include "records/fieldjoiner.h"

namespace {

// Holds a number with two sets of texts, 8-bit and Qt, and joins them into one "|" text. Both sets
// are reached by an index from 1, which this check guards before it is turned into an array
// position. Getters answer a bad index with an empty text; setters assert in debug builds and
// otherwise ignore it.
bool isValidIndex(int index, int count)
{
    return index >= 1 && index <= count;
}

} // namespace

const std::string &MixedTextRecord::text(int index) const
{
    static const std::string none;
    return isValidIndex(index, textCount) ? m_texts[std::size_t(index - 1)] : none;
}

void MixedTextRecord::setText(int index, const std::string &value)
{
    Q_ASSERT(isValidIndex(index, textCount));
    if (isValidIndex(index, textCount))
        m_texts[std::size_t(index - 1)] = value;
}

const QString &MixedTextRecord::qtext(int index) const
{
    static const QString none;
    return isValidIndex(index, qtextCount) ? m_qtexts[std::size_t(index - 1)] : none;
}

void MixedTextRecord::setQtext(int index, const QString &value)
{
    Q_ASSERT(isValidIndex(index, qtextCount));
    if (isValidIndex(index, qtextCount))
        m_qtexts[std::size_t(index - 1)] = value;
}

std::string MixedTextRecord::toText(const MixedTextRecord &record, QString *errorMessage)
{
    records::FieldJoiner text("mixed text record", QStringLiteral("|"));
    text.add(record.m_number);
    // The order the text has always had.
    const auto addText = [&](int index) { text.add(record.text(index), "text"); };
    const auto addQtext = [&](int index) { text.add(record.qtext(index), "text"); };
    addText(1);
    addText(2);
    addText(3);
    addQtext(1);
    addText(4);
    addText(5);
    addText(6);
    // Qt text 4 goes before 2 and 3, so with only number 7, text 1 "a" and Qt text 4 "z" set, the
    // result is "7|a|||||||z||".
    addQtext(4);
    addQtext(2);
    addQtext(3);
    return text.latin1(errorMessage);
}

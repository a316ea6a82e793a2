// Copyright (c) Vistrel developers
#include "records/maskedvaluerecord.h"

#include "records/fieldjoiner.h"
#include "records/latin1.h"

#include <QStringList>

namespace {

// Keeps a record whose bit mask decides which fields its text carries. The setters raise bits as
// fields change, toText() writes the fields whose bits are set, and fromText() takes the values
// back in the same order. All of them rely on one table that ties each bit to a number or text, so
// a text can only be read with the table it was written with.
const QString separator = QStringLiteral("|");
// As an int, -1 has every bit set, so it selects each row of the table.
constexpr int allFields = -1;
enum Field { Key, Mask, FirstValue };

enum class Kind { Number, Text };

// A field's mask bit; the text carries the selected fields in the order of this table.
struct MaskedField
{
    int bit;
    Kind kind;
    int index; // from 1
};

// The rows ascend by bit, but the indexes do not follow: 0x40 is number 8 and number 7 comes at
// 0x8000. Reordering rows changes the text format. Each index must lie within its array, because
// fromText() uses it unchecked.
constexpr MaskedField maskedFields[] = {
    {0x1, Kind::Number, 1},    {0x2, Kind::Number, 2},   {0x4, Kind::Number, 3},
    {0x8, Kind::Number, 4},    {0x10, Kind::Number, 5},  {0x20, Kind::Number, 6},
    {0x40, Kind::Number, 8},   {0x80, Kind::Text, 1},    {0x100, Kind::Number, 9},
    {0x200, Kind::Text, 2},    {0x400, Kind::Text, 3},   {0x800, Kind::Text, 4},
    {0x1000, Kind::Text, 5},   {0x2000, Kind::Text, 8},  {0x4000, Kind::Number, 10},
    {0x8000, Kind::Number, 7}, {0x10000, Kind::Text, 7}, {0x20000, Kind::Text, 6},
    {0x40000, Kind::Text, 9},
};

int bitOf(Kind kind, int index)
{
    for (const MaskedField &field : maskedFields) {
        if (field.kind == kind && field.index == index)
            return field.bit;
    }
    // Not reached for a valid index, as the table has a row for each of the ten numbers and nine
    // texts.
    return 0;
}

bool isValidIndex(int index, int count)
{
    return index >= 1 && index <= count;
}

} // namespace

int MaskedValueRecord::number(int index) const
{
    return isValidIndex(index, numberCount) ? m_numbers[std::size_t(index - 1)] : 0;
}

void MaskedValueRecord::setNumber(int index, int value, bool markChange)
{
    Q_ASSERT(isValidIndex(index, numberCount));
    if (!isValidIndex(index, numberCount))
        return;
    m_numbers[std::size_t(index - 1)] = value;
    // The bit is raised even when the new value equals the old one.
    if (markChange)
        m_mask |= bitOf(Kind::Number, index);
}

const std::string &MaskedValueRecord::text(int index) const
{
    // Static, because the caller receives a reference that must outlive the call.
    static const std::string none;
    return isValidIndex(index, textCount) ? m_texts[std::size_t(index - 1)] : none;
}

bool MaskedValueRecord::setText(int index, const std::string &value, bool markChange)
{
    Q_ASSERT(isValidIndex(index, textCount));
    if (!isValidIndex(index, textCount))
        return false;
    std::string &text = m_texts[std::size_t(index - 1)];
    const bool changed = text != value;
    constexpr int unmarkedText = 1;
    constexpr int changeOnlyText = 2;
    // Leaves before the marking below, so setting text 2 to its present value does not raise its
    // bit.
    if (index == changeOnlyText && !changed)
        return false;
    text = value;
    if (markChange && index != unmarkedText)
        m_mask |= bitOf(Kind::Text, index);
    return changed;
}

std::string MaskedValueRecord::toText(const MaskedValueRecord &record, QString *errorMessage)
{
    // A record with no marked field is written in full; its own mask stays 0.
    const int mask = record.m_mask == 0 ? allFields : record.m_mask;
    records::FieldJoiner text("masked record", separator);
    text.add(record.m_key).add(mask);
    for (const MaskedField &field : maskedFields) {
        if ((mask & field.bit) == 0)
            continue;
        if (field.kind == Kind::Number)
            text.add(record.number(field.index));
        else
            text.add(record.text(field.index), "text");
    }
    return text.latin1(errorMessage);
}

int MaskedValueRecord::fromText(MaskedValueRecord &record, const QString &text)
{
    const QStringList fields = text.split(separator);
    if (fields.size() < FirstValue)
        return 0;
    record.m_key = fields.at(Key).toInt();
    // A mask that is not a number also reads as 0 and so selects all fields.
    const int mask = fields.at(Mask).toInt();
    record.m_mask = mask == 0 ? allFields : mask;
    int next = FirstValue;
    for (const MaskedField &field : maskedFields) {
        if (next >= fields.size())
            break;
        if ((record.m_mask & field.bit) == 0)
            continue;
        // Only selected fields use up a value: in "5|65|10|80" the mask 65 is 0x40 + 0x1, so 10
        // goes to number 1 and 80 to number 8.
        const QString &value = fields.at(next++);
        if (field.kind == Kind::Number)
            record.m_numbers[std::size_t(field.index - 1)] = value.toInt();
        else
            record.m_texts[std::size_t(field.index - 1)] = records::toLatin1(value);
    }
    return 1;
}

// Copyright (c) Vistrel developers
#include "records/itemlistentry.h"

#include "records/fieldjoiner.h"
#include "records/latin1.h"
#include "records/recordtext.h"

#include <QStringList>

namespace {

// Writes and reads the two ";" layouts of an ItemListEntry. Both writers share addLeading() for
// the first eleven fields and addTrailing() for the optional texts and the fifth flag; only the
// numbers between them differ. The readers split the text and go through EntryFields, whose
// methods take field positions because the layouts diverge after the fourth flag. Since older and
// shorter texts are accepted too, the number of fields decides what a late position means.
constexpr char recordName[] = "item list entry";
constexpr int valueDecimals = 2;
const QString separator = QStringLiteral(";");

// The fields both layouts open with; the rest differs.
enum Field {
    Name,
    Number,
    FourthText,
    LowValue,
    HighValue,
    FirstFlag,
    FirstText,
    SecondFlag,
    SecondText,
    LeadingFieldCount,
    // The entry's own text, after the leading fields.
    ThirdFlag = LeadingFieldCount,
    FourthFlag,
    SecondNumber,
    ThirdNumber,
    // Field 13 has two meanings in the entry's own text: the fifth flag when there are 14 fields,
    // the extra text when there are more. With the extra text present, the flag moves to field 15.
    ShortFifthFlag,
    OwnExtraText = ShortFifthFlag,
    OwnThirdText,
    LongFifthFlag,
    // Inside an ItemList text, after the two flags.
    ListThirdNumber = SecondNumber,
    // Without the second number everything from here on sits one field lower than in the entry's
    // own text: 12 is the flag or the extra text, 13 the third text and 14 the flag after the
    // texts.
    ListExtraText = ThirdNumber,
    ListShortFifthFlag = ListExtraText,
    ListThirdText,
    ListLongFifthFlag,
};

// The older texts end with the extra text where the later ones have the third flag.
constexpr int extraTextOnlyFieldCount = ThirdFlag + 1;

// Appends fields 0 to 10, which must stay in the order of Field because the readers go by
// position. It returns the joiner it was given, so that the caller can chain the numbers of its
// layout.
records::FieldJoiner &addLeading(records::FieldJoiner &text, const ItemListEntry &entry)
{
    return text.add(entry.name(), "name")
        .add(entry.number())
        .add(entry.fourthText(), "fourth text")
        .addUnchecked(records::doubleToText(entry.lowValue(), valueDecimals))
        .addUnchecked(records::doubleToText(entry.highValue(), valueDecimals))
        .add(entry.firstFlag())
        .add(entry.firstText(), "first text")
        .add(entry.secondFlag())
        .add(entry.secondText(), "second text")
        .add(entry.thirdFlag())
        .add(entry.fourthFlag());
}

records::FieldJoiner &addTrailing(records::FieldJoiner &text, const ItemListEntry &entry)
{
    // The two texts are written as a pair or not at all, which keeps the field count unambiguous:
    // a lone extra text would give 15 fields, a count at which fromText() finds no fifth flag.
    if (!entry.extraText().empty())
        text.add(entry.extraText(), "extra text").add(entry.thirdText(), "third text");
    return text.add(entry.fifthFlag());
}

// Reads a split text into an entry by field position. It keeps only a reference to the list, so
// the list must outlive it; both readers hold the split in a local variable for that reason.
class EntryFields
{
public:
    explicit EntryFields(const QStringList &fields)
        : m_fields(fields)
    {}

    int count() const { return m_fields.size(); }
    bool has(int field) const { return field < m_fields.size(); }
    const QString &at(int field) const { return m_fields.at(field); }

    // Sets whatever the text reaches and leaves the rest of the entry alone. Unlike the later
    // fields, an empty field here does overwrite: it clears a text and turns a number or flag into
    // 0 or false.
    void readLeading(ItemListEntry &entry) const
    {
        if (has(Name))
            entry.setName(at(Name));
        if (has(Number))
            entry.setNumber(at(Number).toInt());
        if (has(FourthText))
            entry.setFourthText(at(FourthText));
        if (has(LowValue))
            entry.setLowValue(value(LowValue));
        if (has(HighValue))
            entry.setHighValue(value(HighValue));
        if (has(FirstFlag))
            entry.setFirstFlag(at(FirstFlag).toInt() > 0);
        if (has(FirstText))
            entry.setFirstText(at(FirstText));
        if (has(SecondFlag))
            entry.setSecondFlag(at(SecondFlag).toInt() > 0);
        if (has(SecondText))
            entry.setSecondText(at(SecondText));
        // Exactly ten fields means an older text, where field 9 is the extra text.
        // readMiddleFlags() needs at least eleven, so the same field is never taken as a flag as
        // well.
        if (count() == extraTextOnlyFieldCount)
            entry.setExtraText(records::toLatin1(at(ThirdFlag)));
    }
    // The third and fourth flags come as a pair; an empty field keeps the flag.
    void readMiddleFlags(ItemListEntry &entry) const
    {
        if (count() <= FourthFlag)
            return;
        // Any number but 0 sets these two flags, while the other three need one above 0: "-1" is
        // true here and false there.
        if (!at(ThirdFlag).isEmpty())
            entry.setThirdFlag(at(ThirdFlag).toInt() != 0);
        if (!at(FourthFlag).isEmpty())
            entry.setFourthFlag(at(FourthFlag).toInt() != 0);
    }
    void readThirdNumber(ItemListEntry &entry, int field) const
    {
        if (has(field) && !at(field).isEmpty())
            entry.setThirdNumber(at(field).toInt());
    }
    void readExtraTexts(ItemListEntry &entry, int extraField, int thirdField) const
    {
        // The caller must have checked that both positions exist, as at() does not accept one past
        // the end.
        if (!at(extraField).isEmpty())
            entry.setExtraText(records::toLatin1(at(extraField)));
        if (!at(thirdField).isEmpty())
            entry.setThirdText(at(thirdField));
    }
    // The last field's first ","-separated item, when there is one.
    void readFifthFlag(ItemListEntry &entry, int field) const
    {
        // "1,5" gives "1" and sets the flag, "0" clears it, and an empty field or one starting
        // with a comma keeps the current value.
        const QString item = at(field).section(QLatin1Char(','), 0, 0);
        if (!item.isEmpty())
            entry.setFifthFlag(item.toInt() > 0);
    }

private:
    float value(int field) const
    {
        return float(records::cDoubleValue(records::toLatin1(at(field))));
    }

    const QStringList &m_fields;
};

} // namespace

std::string ItemListEntry::toText(const ItemListEntry &entry, QString *errorMessage)
{
    records::FieldJoiner text(recordName, separator);
    addLeading(text, entry).add(entry.m_secondNumber).add(entry.m_thirdNumber);
    return addTrailing(text, entry).latin1(errorMessage);
}

int ItemListEntry::fromText(ItemListEntry &entry, const QString &text)
{
    const QStringList split = text.split(separator);
    const EntryFields fields(split);
    // Checked before the first assignment, so that a refused text changes nothing.
    if (fields.count() < LeadingFieldCount)
        return -1;
    fields.readLeading(entry);
    fields.readMiddleFlags(entry);
    // A text with exactly eleven fields resets the second number to 0, whereas the third number
    // keeps its value when its field is missing.
    if (fields.count() > FourthFlag)
        entry.m_secondNumber = fields.has(SecondNumber) ? fields.at(SecondNumber).toInt() : 0;
    fields.readThirdNumber(entry, ThirdNumber);
    // Only a text of exactly 14 fields has the flag here; in a longer one this field is the extra
    // text.
    if (fields.count() == ShortFifthFlag + 1)
        fields.readFifthFlag(entry, ShortFifthFlag);
    if (fields.count() > OwnThirdText)
        fields.readExtraTexts(entry, OwnExtraText, OwnThirdText);
    if (fields.has(LongFifthFlag))
        fields.readFifthFlag(entry, LongFifthFlag);
    return 1;
}

std::string ItemListEntry::toListText(const ItemListEntry &entry, QString *errorMessage)
{
    records::FieldJoiner text(recordName, separator, {QStringLiteral("|")});
    addLeading(text, entry).add(entry.m_thirdNumber);
    return addTrailing(text, entry).latin1(errorMessage);
}

void ItemListEntry::fromListText(ItemListEntry &entry, const QString &text)
{
    const QStringList split = text.split(separator);
    const EntryFields fields(split);
    // There is no minimum count here: an empty text splits into one empty field, which clears the
    // name and leaves the other members as they were.
    fields.readLeading(entry);
    fields.readMiddleFlags(entry);
    fields.readThirdNumber(entry, ListThirdNumber);
    if (fields.count() == ListShortFifthFlag + 1)
        fields.readFifthFlag(entry, ListShortFifthFlag);
    if (fields.count() > ListThirdText)
        fields.readExtraTexts(entry, ListExtraText, ListThirdText);
    if (fields.has(ListLongFifthFlag))
        fields.readFifthFlag(entry, ListLongFifthFlag);
}

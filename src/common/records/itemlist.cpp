// Copyright (c) Vistrel developers
#include "records/itemlist.h"

#include "records/fieldjoiner.h"
#include "records/latin1.h"

#include <QStringList>

namespace {

// Converts an ItemList to and from one text in which bars set the header and the entries apart.
// toText() joins the header, then lets each entry write its own piece, and the first refusal ends
// the whole conversion. fromText() cuts at the first bar, reads the header by position and passes
// every later piece through addEntry(), which numbers it.
constexpr char recordName[] = "item list";
const QString headerSeparator = QStringLiteral(";");
const QChar entrySeparator = QLatin1Char('|');

enum HeaderField {
    Number,
    Name,
    SecondText,
    ThirdText,
    FirstNumber,
    // The four numbers take fields 4 to 7, so this is field 8; changing numberCount moves it.
    ExtraNumber = FirstNumber + ItemList::numberCount
};

} // namespace

void ItemList::setNumberAt(int index, int value)
{
    if (index >= 0 && index < numberCount)
        m_numbers[std::size_t(index)] = value;
}

void ItemList::addEntry(const ItemListEntry &entry)
{
    // The class never removes an entry, so the keys run from 1 without gaps and a new key cannot
    // replace an existing entry.
    const int number = m_entries.size() + 1;
    m_entries.insert(number, entry);
}

std::string ItemList::toText(const ItemList &list, QString *errorMessage)
{
    records::FieldJoiner header(recordName, headerSeparator, {QString(entrySeparator)});
    header.add(list.m_number)
        .add(list.m_name, "name")
        .add(list.m_secondText, "second text")
        .add(list.m_thirdText, "third text");
    for (const int number : list.m_numbers)
        header.add(number);
    std::string text = header.latin1(errorMessage);
    // A joined header holds at least its separators, so an empty text can only mean a refusal.
    if (text.empty())
        return {};
    for (const ItemListEntry &entry : list.m_entries) {
        const std::string entryText = ItemListEntry::toListText(entry, errorMessage);
        if (entryText.empty())
            return {};
        text += char(entrySeparator.unicode()) + entryText;
    }
    return text;
}

int ItemList::fromText(ItemList &list, const QString &text)
{
    if (text.isEmpty())
        return -1;
    // In "7;A|x|y" the bar is at 3: the header fields are "7" and "A", the entries "x" and "y".
    const int firstBar = text.indexOf(entrySeparator);
    if (firstBar < 1)
        return 0;

    const QStringList header = text.left(firstBar).split(headerSeparator);
    const auto field = [&header](int index) {
        return index < header.size() ? header.at(index) : QString();
    };
    list.m_number = field(Number).toInt();
    list.m_name = field(Name);
    list.m_secondText = field(SecondText);
    list.m_thirdText = field(ThirdText);
    for (int index = 0; index < numberCount; ++index)
        list.m_numbers[std::size_t(index)] = field(FirstNumber + index).toInt();
    list.m_extraNumber = field(ExtraNumber).toInt();

    const QStringList entries = text.mid(firstBar + 1).split(entrySeparator);
    for (const QString &entryText : entries) {
        ItemListEntry entry;
        ItemListEntry::fromListText(entry, entryText);
        // Entries already in the list stay; with two present, the first one read becomes number 3.
        list.addEntry(entry);
    }
    return 1;
}

// Copyright (c) Vistrel developers
#include "records/numberlistrecord.h"

#include "records/fieldjoiner.h"
#include "records/keyvaluetext.h"
#include "records/latin1.h"

#include <QStringList>

namespace {

// Writes a record with two number lists as one line and reads it back. There are two levels of
// separators: the bar divides the fields, and the comma divides the numbers inside the last two.
// joined() builds a list field and appendPositive() takes it apart again, dropping what is not
// above 0, so such numbers are written but do not come back.
const QString separator = QStringLiteral("|");
const QChar itemSeparator = QLatin1Char(',');
enum Field { Number, Text1, Text2, Text3, Value, List1, List2, FieldCount };

QString joined(const std::vector<int> &numbers)
{
    QStringList items;
    for (const int number : numbers)
        items.append(QString::number(number));
    return items.join(itemSeparator);
}

// Skipping empty parts lets an empty field stand for an empty list. Text that is no number reads
// as 0 and is dropped with the rest: "3,,-1,x,7" adds 3 and 7.
void appendPositive(std::vector<int> &numbers, const QString &field)
{
    for (const QString &item : field.split(itemSeparator, Qt::SkipEmptyParts)) {
        const int number = item.toInt();
        if (number > 0)
            numbers.push_back(number);
    }
}

} // namespace

std::string NumberListRecord::toText(const NumberListRecord &record, QString *errorMessage)
{
    records::FieldJoiner text("number list record", separator);
    // The lists can go in unchecked because they hold only digits, minus signs and commas, never
    // the bar.
    text.add(record.m_number)
        .add(record.m_text1, "first text")
        .add(record.m_text2, "second text")
        .add(record.m_text3, "third text")
        .add(record.m_value)
        .addUnchecked(joined(record.m_list1))
        .addUnchecked(joined(record.m_list2));
    return text.latin1(errorMessage);
}

int NumberListRecord::fromText(NumberListRecord &record, const QString &text)
{
    QStringList fields;
    const int split = records::splitRecordText(text, separator, FieldCount, fields);
    if (split < 1)
        return split;
    record.m_number = fields.at(Number).toInt();
    record.m_text1 = records::toLatin1(fields.at(Text1));
    record.m_text2 = records::toLatin1(fields.at(Text2));
    record.m_text3 = records::toLatin1(fields.at(Text3));
    record.m_value = fields.at(Value).toInt();
    // The lists grow instead of being replaced: a record holding 5 that reads "7" ends with 5 and
    // 7. Start from a new record to get just the text's numbers.
    appendPositive(record.m_list1, fields.at(List1));
    appendPositive(record.m_list2, fields.at(List2));
    return 1;
}

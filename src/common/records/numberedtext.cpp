// Copyright (c) Vistrel developers
#include "records/numberedtext.h"

#include "records/fieldjoiner.h"
#include "records/keyvaluetext.h"
#include "records/latin1.h"

#include <QStringList>

namespace {

// Writes a number and its text as two joined fields and reads them back, both by the positions in
// Field.
const QString separator = QStringLiteral("|");
enum Field { Number, Text, FieldCount };

} // namespace

std::string NumberedText::toText(const NumberedText &record, QString *errorMessage)
{
    records::FieldJoiner text("numbered text", separator);
    text.add(record.m_number).add(record.m_text, "text");
    return text.latin1(errorMessage);
}

int NumberedText::fromText(NumberedText &record, const QString &text)
{
    QStringList fields;
    const int split = records::splitRecordText(text, separator, FieldCount, fields);
    // Returns before the record is touched; past this point both positions exist.
    if (split < 1)
        return split;
    // toInt() gives 0 for a field that is no number, and the record still counts as read.
    record.m_number = fields.at(Number).toInt();
    record.m_text = records::toLatin1(fields.at(Text));
    return 1;
}
